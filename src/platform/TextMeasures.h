#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace ecr {

// Text measured in a font, kept for the process. Every window of the wizard
// asks again for the same captions and items in the same fonts, and laying
// text out is the costliest part of sizing a control; these give what
// QFontMetrics(font) gives, measured once.

// QFontMetrics::boundingRect(QRect(0, 0, width, <unbounded>), flags, text).size().
QSize textBlockSize(const QFont& font, const QString& text, int width, int flags);
// QFontMetrics::boundingRect(text).width().
int textInkWidth(const QFont& font, const QString& text);
// QFontMetrics::horizontalAdvance(text).
int textAdvance(const QFont& font, const QString& text);
// The horizontal advance of text's widest word (words split at white space).
int widestWordAdvance(const QFont& font, const QString& text);

} // namespace ecr

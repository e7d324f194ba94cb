#pragma once

#include "core/CodePage.h"

#include <QByteArray>
#include <QString>

#include <bitset>
#include <initializer_list>

namespace ecr {

// Text routines shared by the pages, the exchange file and the test print.
// Texts are QString; a "character code" is the character's Windows-1251 byte,
// which for the control characters (codes below 32) and ASCII equals its
// Unicode value.

// A set of Windows-1251 character codes, bit n standing for code n.
using CharSet = std::bitset<256>;

CharSet makeCharSet(std::initializer_list<unsigned char> codes);

// The tab sign shown in grid cells in place of a tab: code 187, U+00BB.
inline constexpr unsigned char TabSignCode = 187;
inline constexpr unsigned char TabCode = 9;

// Every character whose code is in chars becomes ch; the length never changes.
// Characters that Windows-1251 cannot represent have no code and stay.
QString ReplaceChars(const QString& text, const CharSet& chars, QChar ch);
void replaceCharsInPlace(QString& text, const CharSet& chars, QChar ch);

// Tabs to tab signs (text read from the register) and back (text written).
QString tabsToTabSigns(const QString& text);
QString tabSignsToTabs(const QString& text);

// Control characters (codes below 32) become the marker (code 127) followed
// by the character with code c + 32. A marker already in the text is kept as
// it is, so files written earlier read back the same.
QString escapeControlChars(const QString& text);
// A marker and the next character become the character with that code minus
// 32 (modulo 256). A marker at the very end of the text is dropped.
QString unescapeControlChars(const QString& text);

// A line of exactly width characters: left, fill characters, right; when the
// two texts do not fit, their beginnings are kept with one fill between them.
// An empty text for width <= 0.
QString ComposeLine(const QString& left, const QString& right, QChar fill, int width);

} // namespace ecr

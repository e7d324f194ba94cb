/*
 * Keeps one font for dialogs and fits a form to a given font and to the screen. FitFormToFont
 * measures the form's old font first, derives one factor from it, scales the children and then the
 * form, and sets the new font last, since setting it earlier would make the size ratio 1. Both
 * recursive walks go through direct children level by level, so nested containers are reached too.
 */
#include "platform/DialogFont.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ecr {

namespace {

QFont* dialogFont = nullptr;

void releaseDialogFont() {
    delete dialogFont;
    // With the pointer cleared, a later call of sharedDialogFont makes a new font instead of
    // returning a deleted one.
    dialogFont = nullptr;
}

// The size of a font in pixels on the form's device, so that a font given in
// points and one given in pixels compare; 0 when the font has no size.
double pixelSize(const QFont& font, const QWidget* form) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() > 0 ? font.pointSizeF() * form->logicalDpiY() / 72.0 : 0.0;
}

QRect screenOf(const QWidget* form) {
    if (const QScreen* screen = form->screen())
        return screen->geometry();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry();
    return {};
}

QRect scaled(const QRect& rect, double scale) {
    return QRect(qRound(rect.x() * scale), qRound(rect.y() * scale), qRound(rect.width() * scale),
                 qRound(rect.height() * scale));
}

// Proportional scaling of the controls that are placed by coordinates; the
// ones managed by a layout follow their layout.
void scaleChildren(QWidget* parent, double scale) {
    const bool placedByLayout = parent->layout() != nullptr;
    const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // A child that is a window of its own is not placed inside this parent, so it and its
        // children keep their geometry.
        if (child->isWindow())
            continue;
        if (!placedByLayout)
            child->setGeometry(scaled(child->geometry(), scale));
        // The walk goes on below a layout as well, because a container placed by one may hold
        // children placed by coordinates.
        scaleChildren(child, scale);
    }
}

} // namespace

const QFont& sharedDialogFont() {
    if (!dialogFont) {
        dialogFont = new QFont(QGuiApplication::font());
        if (QCoreApplication::instance())
            qAddPostRoutine(releaseDialogFont);
    }
    return *dialogFont;
}

double FitFormToFont(QWidget* form, const QFont* font, int marginX, int marginY) {
    if (!form || !font)
        return 1.0;
    // Moving from 9 pt to 12 pt at 96 dpi compares 12 with 16 pixels, a ratio of 1.333. A 1000x850
    // form on a 1920x1080 screen with margins 20 and 60 allows 1.9 and 1.2, so 1.2 wins and the
    // form becomes 1200x1020.
    double factor = 1.0;
    const double formFontSize = pixelSize(form->font(), form);
    const double newFontSize = pixelSize(*font, form);
    if (formFontSize > 0 && newFontSize > 0)
        factor = newFontSize / formFontSize;
    const QRect screen = screenOf(form);
    if (!screen.isEmpty() && form->width() > 0 && form->height() > 0) {
        factor = std::min(factor, double(screen.width() - marginX) / form->width());
        factor = std::min(factor, double(screen.height() - marginY) / form->height());
    }
    if (std::abs(factor - 1.0) > 0.0001) {
        const double scale = std::round(factor * 1000.0) / 1000.0;
        scaleChildren(form, scale);
        form->resize(qRound(form->width() * scale), qRound(form->height() * scale));
    }
    form->setFont(*font);
    applyFontToChildren(form, font);
    return factor;
}

void applyFontToChildren(QWidget* control, const QFont* font) {
    if (!control || !font)
        return;
    const auto children = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->testAttribute(Qt::WA_SetFont)) {
            QFont own = child->font();
            own.setFamily(font->family());
            own.setStyle(font->style());
            own.setWeight(font->weight());
            own.setUnderline(font->underline());
            own.setStrikeOut(font->strikeOut());
            child->setFont(own);
        }
        applyFontToChildren(child, font);
    }
}

} // namespace ecr

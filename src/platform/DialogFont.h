#pragma once

#include <QFont>

class QWidget;

namespace ecr {

// The one dialog font of the library: the application's default font, made on
// first use and released when the application object goes away.
const QFont& sharedDialogFont();

// Fits a window designed for the default font to font and to the screen:
// the factor is the smallest of the font size ratio (the sizes compared in
// pixels, whether a font is given in points or pixels) and the ratios of the
// screen size less the margins to the window size. A factor other than 1
// scales the window and every control placed in it without a layout; then the
// window and its children get the font. Returns the factor; 1 without a font.
double FitFormToFont(QWidget* form, const QFont* font, int marginX, int marginY);

// Gives every child (recursively) that has a font of its own the family and
// style of font, keeping the child's own size. Children that take their
// parent's font follow the parent anyway.
void applyFontToChildren(QWidget* control, const QFont* font);

} // namespace ecr

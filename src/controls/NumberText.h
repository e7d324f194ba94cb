#pragma once

#include <QChar>
#include <QString>

namespace ecr {

// The number texts that the number edits and the input filters accept:
// digits, an optional leading minus and at most one decimal separator, the
// user's (numberLocale()). Each control adds its own limits on the shape.

// The user's decimal separator; a point when the locale gives none.
QChar numberDecimalSeparator();

// Where a decimal separator may stand.
enum class SeparatorPlace {
    NotAlone, // anywhere, but not as the whole text (number edits)
    NotFirst, // anywhere but as the first character (input filters)
};

// The shape of a number text, as scanNumberText finds it.
struct NumberTextShape {
    bool wellFormed = false;  // only the characters above, each where allowed
    int sign = 0;             // 1 when the text starts with an accepted minus
    int dotPos = 0;           // 1-based position of the separator; 0 without one
    int intLen = 0;           // characters before the separator, the sign not counted
    int fracLen = 0;          // characters after it
    bool leadingZero = false; // more than one integer digit, the first of them 0
};

// Scans text from the first character. A minus is accepted only as the first
// character and only with allowMinus, the separator once and where place
// allows. An empty text is not well formed.
NumberTextShape scanNumberText(const QString& text, bool allowMinus, SeparatorPlace place);

// Converts a number text (a leading minus, digits, one separator, with digits
// on at least one side of it) to a double; false when it is not one.
bool parseDecimalText(const QString& text, double* value);

} // namespace ecr

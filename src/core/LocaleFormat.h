#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace ecr {

// The one place where numbers and dates become texts and back, in the user's
// regional settings. Every such conversion of the library goes through here.

// The user's locale (QLocale()); where that is the C/POSIX one (no locale
// set), Russian, the language of the user interface.
QLocale userLocale();

// The user's locale for numbers: no digit grouping written or accepted.
QLocale numberLocale();

// General floating format: up to 15 significant digits, no trailing zeros,
// the user's decimal separator, no digit grouping.
QString floatToText(double value);
// Fixed format with exactly decimals places, the user's decimal separator.
QString fixedToText(double value, int decimals);
// A number in the user's format (surrounding blanks ignored); false when the
// text is not one.
bool parseFloat(const QString& text, double& value);
// The same in the C format (a point, no grouping), for texts from programs.
bool parseCFloat(const QString& text, double& value);
// Raises the conversion error when the text is not a number.
double textToFloat(const QString& text);

// Numbers of files that other programs read back: the C general format (the
// fewest digits that read back as the same value, an ASCII minus, "e" for an
// exponent, no digit grouping) with only the decimal separator taken from the
// user's locale.
QString plainNumberText(double value);
// Reads exactly what plainNumberText writes under the user's locale: digits,
// one decimal separator between digits, an optional exponent; raises the
// conversion error for anything else (a trailing separator, grouping, the
// other locale's separator, a value that is not finite).
double plainNumberFromText(const QString& text);

// Rounds to the nearest integer, ties to even, as automation does; raises the
// conversion error when the result does not fit an int (or is not finite).
int roundToInt(double value);

// The user's short date format.
QString shortDateFormat();
QString dateToText(const QDate& date);
// Raises the conversion error when the text is not a date.
QDate textToDate(const QString& text);

} // namespace ecr

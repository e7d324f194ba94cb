#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Number and date texts in the user's regional settings (QLocale()).

// The user's locale for numbers: no digit grouping written or accepted.
QLocale NumberLocale();

// General floating format: up to 15 significant digits, no trailing zeros,
// the user's decimal separator, no digit grouping.
QString FloatToText(double value);
// Raises the conversion error when the text is not a number.
double TextToFloat(const QString& text);

// The user's short date format.
QString DateToText(const QDate& date);
// Raises the conversion error when the text is not a date.
QDate TextToDate(const QString& text);

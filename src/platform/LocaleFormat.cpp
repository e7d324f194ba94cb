/*
 * Converts numbers and dates to text and back through the default QLocale, fetched on each call so
 * that a changed default applies at once.
 */
#include "platform/LocaleFormat.h"

#include "platform/EcrError.h"

QLocale NumberLocale() {
    QLocale locale;
    // Where the comma groups digits, "1,234" fails to parse instead of reading as 1234.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString FloatToText(double value) {
    return NumberLocale().toString(value, 'g', 15);
}

double TextToFloat(const QString& text) {
    bool ok = false;
    const double value = NumberLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        raiseNotANumber(text);
    return value;
}

QString DateToText(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

QDate TextToDate(const QString& text) {
    const QDate date = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    // Blank text parses to an invalid date, so it raises too.
    if (!date.isValid())
        raiseNotADate(text);
    return date;
}

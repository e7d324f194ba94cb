/*
 * Converts numbers and dates to text and back on top of userLocale, which is asked anew at each
 * call, so a changed default locale takes effect at once. The parse functions report failure
 * through their result; the others raise the conversion error. The plain number pair is stricter
 * than the rest, since it serves files instead of typed input.
 */
#include "core/LocaleFormat.h"

#include "core/EcrError.h"
#include "core/RegularFile.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace ecr {

QLocale userLocale() {
    const QLocale user;
    if (user.language() == QLocale::C)
        return QLocale(QLocale::Russian, QLocale::Russia);
    return user;
}

QLocale numberLocale() {
    QLocale locale = userLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString floatToText(double value) {
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as 0.3, with the user's
    // separator.
    return numberLocale().toString(value, 'g', 15);
}

QString fixedToText(double value, int decimals) {
    return numberLocale().toString(value, 'f', decimals);
}

bool parseFloat(const QString& text, double& value) {
    bool ok = false;
    const double parsed = numberLocale().toDouble(text.trimmed(), &ok);
    // value is left alone on failure, so a caller can try another format with the same variable.
    if (ok)
        value = parsed;
    return ok;
}

bool parseCFloat(const QString& text, double& value) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(text.trimmed(), &ok);
    if (ok)
        value = parsed;
    return ok;
}

double textToFloat(const QString& text) {
    double value = 0;
    if (!parseFloat(text, value))
        raiseNotANumber(text);
    return value;
}

QString plainNumberText(double value) {
    // The shortest text that reads back as the same double, so that a value
    // goes through a file and back unchanged.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, userLocale().decimalPoint());
    return text;
}

double plainNumberFromText(const QString& text) {
    // The separator is escaped because a point would otherwise match any character in the pattern.
    const QString separator = QRegularExpression::escape(userLocale().decimalPoint());
    const QRegularExpression plain(
        QStringLiteral("^[+-]?[0-9]+(?:%1[0-9]+)?(?:[eE][+-]?[0-9]+)?$").arg(separator));
    // A damaged file may hold anything here: the message shows the start of
    // it, printable.
    const auto refuse = [&text] {
        raiseNotANumber(printableText(text.size() > 40 ? text.left(40) + u'…' : text));
    };
    if (!plain.match(text).hasMatch())
        refuse();
    QString c = text;
    c.replace(userLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double value = c.toDouble(&ok);
    // The pattern checks only the shape: "1e999" matches it but exceeds a double and is refused
    // here.
    if (!ok || !std::isfinite(value))
        refuse();
    return value;
}

int roundToInt(double value) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested on the rounded
    // value, so 2147483647.4 still fits, and before the cast, which is undefined for a value
    // outside int.
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        raiseNotANumber(floatToText(value));
    return static_cast<int>(rounded);
}

QString shortDateFormat() {
    return userLocale().dateFormat(QLocale::ShortFormat);
}

QString dateToText(const QDate& date) {
    return userLocale().toString(date, QLocale::ShortFormat);
}

QDate textToDate(const QString& text) {
    // Blanks around the date are ignored, but the error quotes the text as it was given.
    const QDate date = userLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    if (!date.isValid())
        raiseNotADate(text);
    return date;
}

} // namespace ecr

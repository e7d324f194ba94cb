#include "core/LocaleFormat.h"

#include "core/EcrError.h"
#include "core/RegularFile.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

QLocale UserLocale() {
    const QLocale user;
    if (user.language() == QLocale::C)
        return QLocale(QLocale::Russian, QLocale::Russia);
    return user;
}

QLocale NumberLocale() {
    QLocale locale = UserLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString FloatToText(double value) {
    return NumberLocale().toString(value, 'g', 15);
}

QString FixedToText(double value, int decimals) {
    return NumberLocale().toString(value, 'f', decimals);
}

bool ParseFloat(const QString& text, double& value) {
    bool ok = false;
    const double parsed = NumberLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        value = parsed;
    return ok;
}

bool ParseCFloat(const QString& text, double& value) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = c.toDouble(text.trimmed(), &ok);
    if (ok)
        value = parsed;
    return ok;
}

double TextToFloat(const QString& text) {
    double value = 0;
    if (!ParseFloat(text, value))
        raiseNotANumber(text);
    return value;
}

QString PlainNumberText(double value) {
    // The shortest text that reads back as the same double, so that a value
    // goes through a file and back unchanged.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const qsizetype point = text.indexOf(u'.');
    if (point >= 0)
        text.replace(point, 1, UserLocale().decimalPoint());
    return text;
}

double PlainNumberFromText(const QString& text) {
    const QString separator = QRegularExpression::escape(UserLocale().decimalPoint());
    const QRegularExpression plain(
        QStringLiteral("^[+-]?[0-9]+(?:%1[0-9]+)?(?:[eE][+-]?[0-9]+)?$").arg(separator));
    // A damaged file may hold anything here: the message shows the start of
    // it, printable.
    const auto refuse = [&text] {
        raiseNotANumber(PrintableText(text.size() > 40 ? text.left(40) + u'…' : text));
    };
    if (!plain.match(text).hasMatch())
        refuse();
    QString c = text;
    c.replace(UserLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double value = c.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        refuse();
    return value;
}

int RoundToInt(double value) {
    const double rounded = std::nearbyint(value);
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max())
        raiseNotANumber(FloatToText(value));
    return static_cast<int>(rounded);
}

QString ShortDateFormat() {
    return UserLocale().dateFormat(QLocale::ShortFormat);
}

QString DateToText(const QDate& date) {
    return UserLocale().toString(date, QLocale::ShortFormat);
}

QDate TextToDate(const QString& text) {
    const QDate date = UserLocale().toDate(text.trimmed(), QLocale::ShortFormat);
    if (!date.isValid())
        raiseNotADate(text);
    return date;
}

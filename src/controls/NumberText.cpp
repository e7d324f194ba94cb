#include "controls/NumberText.h"

#include "core/LocaleFormat.h"

namespace ecr {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

QChar numberDecimalSeparator() {
    const QString point = numberLocale().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

NumberTextShape scanNumberText(const QString& text, bool allowMinus, SeparatorPlace place) {
    NumberTextShape shape;
    const int n = int(text.size());
    if (n == 0)
        return shape;
    const QChar separator = numberDecimalSeparator();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const bool separatorHere = place == SeparatorPlace::NotAlone ? n > 1 : i > 0;
        if (c == u'-' && allowMinus && i == 0)
            shape.sign = 1;
        else if (isDigit(c))
            continue;
        else if (c == separator && shape.dotPos == 0 && separatorHere)
            shape.dotPos = i + 1;
        else
            return shape;
    }
    shape.wellFormed = true;
    shape.intLen = shape.dotPos == 0 ? n - shape.sign : shape.dotPos - 1 - shape.sign;
    shape.fracLen = shape.dotPos == 0 ? 0 : n - shape.dotPos;
    shape.leadingZero = shape.intLen > 1 && text.at(shape.sign) == u'0';
    return shape;
}

bool parseDecimalText(const QString& text, double* value) {
    const QChar separator = numberDecimalSeparator();
    QString plain;
    plain.reserve(text.size() + 2);
    bool digits = false;
    bool point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            digits = true;
            plain += c;
        } else if (c == u'-' && i == 0) {
            plain += c;
        } else if (c == separator && !point) {
            point = true;
            if (!digits)
                plain += u'0';
            plain += separator;
        } else {
            return false;
        }
    }
    if (!digits)
        return false;
    double result = 0;
    const bool ok = parseFloat(plain, result);
    if (ok && value)
        *value = result;
    return ok;
}

} // namespace ecr

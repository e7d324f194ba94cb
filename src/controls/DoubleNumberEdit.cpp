/*
 * Converts between a decimal number and the text of a number edit, and steps it up and down.
 * setValue() hands the formatted text to NumberEdit, whose check refuses an out-of-range value and
 * keeps the old text. Reading goes back through the text, so a value is only as exact as the
 * decimals shown.
 */
#include "controls/DoubleNumberEdit.h"

#include "controls/NumberText.h"
#include "core/EcrError.h"
#include "core/LocaleFormat.h"

#include <cmath>

namespace ecr {

namespace {
// Slack for binary rounding, so that a value a hair beyond a bound or short of a multiple still
// counts as on it.
constexpr double Tolerance = 0.00001;
}

DoubleNumberEdit::DoubleNumberEdit(QWidget* parent)
    : NumberEdit(parent) {}

QString DoubleNumberEdit::formatValue(double value) const {
    QString text = fixedToText(value, std::max(0, fracDecimals));
    // A value that rounds to zero is written without a sign.
    bool zero = true;
    // With 2 decimals, -0.001 becomes -0.00, which has no digit from 1 to 9 and so loses its sign.
    for (const QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            zero = false;
    if (zero && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    return text;
}

double DoubleNumberEdit::Value() const {
    double value = 0;
    if (!parseDecimalText(text(), &value))
        raiseNotANumber(text());
    return value;
}

void DoubleNumberEdit::setValue(double value) {
    assignText(formatValue(value));
}

void DoubleNumberEdit::setFracDecimals(int value) {
    fracDecimals = value;
    double current = 0;
    if (parseDecimalText(text(), &current))
        setText(formatValue(current));
}

bool DoubleNumberEdit::validateDigits(int, int, int intLen, int fracLen) const {
    return intLen <= intDecimals && fracLen <= fracDecimals && parseDecimalText(text(), nullptr);
}

bool DoubleNumberEdit::validateValue(bool forceBounds) const {
    double value = 0;
    if (!parseDecimalText(text(), &value))
        return false;
    if ((forceBounds || MaxBoundCheck()) && value > maxValue + Tolerance)
        return false;
    if ((forceBounds || MinBoundCheck()) && value < minValue - Tolerance)
        return false;
    return true;
}

// With IncLikeStep an increment of 0 would divide by zero; it steps by 0.
void DoubleNumberEdit::stepUp() {
    const double v = Value();
    const double inc = increment;
    if (!incLikeStep || inc == 0) {
        setValue(v + inc);
    } else {
        // From 7 with an increment of 5, k is 2 and d is 3, giving 10. If v is just under a
        // multiple, d is nearly 0 and a full increment is added instead.
        const double k = std::trunc(v / inc + 1);
        const double d = k * inc - v;
        if (d < Tolerance)
            setValue(v + inc);
        else if (v + d - maxValue <= Tolerance)
            setValue(v + d);
        else
            setValue(maxValue);
    }
    if (Value() < minValue)
        setValue(minValue);
}

void DoubleNumberEdit::stepDown() {
    const double v = Value();
    const double inc = increment;
    if (!incLikeStep || inc == 0) {
        setValue(v - inc);
    } else {
        // From 7 with an increment of 5, k is 1 and d is 2, giving 5. From 10, d is 0, so a full
        // increment comes off, also giving 5.
        const double k = std::trunc(v / inc);
        const double d = v - k * inc;
        if (d < Tolerance)
            setValue(v - inc);
        else if (v - d - minValue >= Tolerance)
            setValue(v - d);
        else
            setValue(minValue);
    }
    if (Value() > maxValue)
        setValue(maxValue);
}

double DoubleNumberEdit::propertyValue() const {
    try {
        return Value();
    } catch (const EcrError&) {
        return 0;
    }
}

} // namespace ecr

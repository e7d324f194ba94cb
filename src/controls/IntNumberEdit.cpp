/*
 * Reads and writes 32-bit whole numbers as the text of a number edit. Steps are computed in 64
 * bits, brought back into int range by setValueWide() and then passed to setValue() for the
 * bounds.
 */
#include "controls/IntNumberEdit.h"

#include "core/EcrError.h"

#include <algorithm>
#include <limits>

namespace ecr {

IntNumberEdit::IntNumberEdit(QWidget* parent)
    : NumberEdit(parent) {}

int IntNumberEdit::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    if (!ok)
        raiseNotANumber(text());
    return value;
}

void IntNumberEdit::setValue(int value) {
    // Equal or reversed bounds skip the clamp, so the value goes on as it is and NumberEdit's own
    // check decides whether it stays.
    if (minValue < maxValue)
        value = std::clamp(value, minValue, maxValue);
    assignText(QString::number(value));
}

// Steps saturate at the ends of the 32-bit range instead of wrapping round.
void IntNumberEdit::setValueWide(qint64 value) {
    setValue(int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max())));
}

bool IntNumberEdit::validateDigits(int, int dotPos, int intLen, int fracLen) const {
    if (intLen > intDecimals || fracLen > 0 || dotPos > 0)
        return false;
    bool ok = false;
    text().toInt(&ok, 10);
    return ok;
}

bool IntNumberEdit::validateValue(bool forceBounds) const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    if (!ok)
        return false;
    if ((forceBounds || MaxBoundCheck()) && value > maxValue)
        return false;
    if ((forceBounds || MinBoundCheck()) && value < minValue)
        return false;
    return true;
}

void IntNumberEdit::stepUp() {
    setValueWide(qint64(Value()) + increment);
    // setValue() has already applied bounds that are in order, so this matters when they are
    // equal: with both at 0, a step up from -5 by 1 gives -4 and then 0.
    if (Value() < minValue)
        setValue(minValue);
}

void IntNumberEdit::stepDown() {
    setValueWide(qint64(Value()) - increment);
    if (Value() > maxValue)
        setValue(maxValue);
}

int IntNumberEdit::propertyValue() const {
    try {
        return Value();
    } catch (const EcrError&) {
        return 0;
    }
}

} // namespace ecr

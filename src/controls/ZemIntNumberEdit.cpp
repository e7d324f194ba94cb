/*
 * Gives a number edit 32-bit integer values. The text is the only store: Value parses it on each
 * call and setValue writes it back. The validating methods judge the text without changing it.
 */
#include "controls/ZemIntNumberEdit.h"

#include "core/EcrError.h"

#include <algorithm>
#include <limits>

TZemIntNumberEdit::TZemIntNumberEdit(QWidget* parent)
    : TZemCustomNumberEdit(parent) {}

int TZemIntNumberEdit::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok, 10);
    if (!ok)
        raiseNotANumber(text());
    return value;
}

void TZemIntNumberEdit::setValue(int value) {
    // Limits apply only when minValue is below maxValue; equal limits mean none. The test also
    // keeps reversed limits away from std::clamp, which does not allow them.
    if (minValue < maxValue)
        value = std::clamp(value, minValue, maxValue);
    assignText(QString::number(value));
}

// Steps saturate at the ends of the 32-bit range instead of wrapping round.
void TZemIntNumberEdit::setValueWide(qint64 value) {
    setValue(int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max())));
}

bool TZemIntNumberEdit::ValidateDigits(int, int dotPos, int intLen, int fracLen) const {
    if (intLen > intDecimals || fracLen > 0 || dotPos > 0)
        return false;
    bool ok = false;
    text().toInt(&ok, 10);
    return ok;
}

bool TZemIntNumberEdit::ValidateValue(bool forceBounds) const {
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

void TZemIntNumberEdit::StepUp() {
    // The sum is formed in 64 bits, so it cannot overflow before setValueWide clamps it.
    setValueWide(qint64(Value()) + increment);
    if (Value() < minValue)
        setValue(minValue);
}

void TZemIntNumberEdit::StepDown() {
    setValueWide(qint64(Value()) - increment);
    if (Value() > maxValue)
        setValue(maxValue);
}

int TZemIntNumberEdit::PropertyValue() const {
    // Text that raises EcrError in Value reads as 0 here, so this getter can be used while the
    // edit is empty or half typed.
    try {
        return Value();
    } catch (const EcrError&) {
        return 0;
    }
}

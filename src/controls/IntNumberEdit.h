#pragma once

#include "controls/NumberEdit.h"

namespace ecr {

// Number edit for whole numbers (32-bit signed).
class IntNumberEdit : public NumberEdit {
    Q_OBJECT
    Q_PROPERTY(int Value READ propertyValue WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int IntDecimals READ IntDecimals WRITE setIntDecimals)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int Increment READ Increment WRITE setIncrement)

public:
    explicit IntNumberEdit(QWidget* parent = nullptr);

    // The text as a decimal number; raises the conversion error when it is not.
    int Value() const;
    // Value for property readers, which must not raise: 0 when the text is
    // not a number.
    int propertyValue() const;
    double numberValue() const override { return Value(); }
    // Clamped into [MinValue, MaxValue] when MinValue < MaxValue.
    void setValue(int value);

    int IntDecimals() const { return intDecimals; }
    void setIntDecimals(int value) { intDecimals = value; }
    int MaxValue() const { return maxValue; }
    void setMaxValue(int value) { maxValue = value; }
    int MinValue() const { return minValue; }
    void setMinValue(int value) { minValue = value; }
    int Increment() const { return increment; }
    void setIncrement(int value) { increment = value; }

    bool validateDigits(int length, int dotPos, int intLen, int fracLen) const override;
    bool validateValue(bool forceBounds) const override;
    void stepUp() override;
    void stepDown() override;

private:
    void setValueWide(qint64 value);

    int intDecimals = 10;
    int maxValue = 0;
    int minValue = 0;
    int increment = 1;
};

} // namespace ecr

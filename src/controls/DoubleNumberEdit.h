#pragma once

#include "controls/NumberEdit.h"

namespace ecr {

// Number edit for decimal numbers, shown with FracDecimals decimals and the
// user's decimal separator.
class DoubleNumberEdit : public NumberEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ propertyValue WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int IntDecimals READ IntDecimals WRITE setIntDecimals)
    Q_PROPERTY(int FracDecimals READ FracDecimals WRITE setFracDecimals)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double Increment READ Increment WRITE setIncrement)
    Q_PROPERTY(bool IncLikeStep READ IncLikeStep WRITE setIncLikeStep)

public:
    explicit DoubleNumberEdit(QWidget* parent = nullptr);

    // The text as a number; raises the conversion error when it is not.
    double Value() const;
    // Value for property readers, which must not raise: 0 when the text is
    // not a number.
    double propertyValue() const;
    double numberValue() const override { return Value(); }
    // Written with FracDecimals decimals; never clamped.
    void setValue(double value);

    int IntDecimals() const { return intDecimals; }
    void setIntDecimals(int value) { intDecimals = value; }
    int FracDecimals() const { return fracDecimals; }
    // Also rewrites the current value with the new number of decimals.
    void setFracDecimals(int value);
    double MaxValue() const { return maxValue; }
    void setMaxValue(double value) { maxValue = value; }
    double MinValue() const { return minValue; }
    void setMinValue(double value) { minValue = value; }
    double Increment() const { return increment; }
    void setIncrement(double value) { increment = value; }
    // Steps go to the next multiple of Increment first.
    bool IncLikeStep() const { return incLikeStep; }
    void setIncLikeStep(bool value) { incLikeStep = value; }

    bool validateDigits(int length, int dotPos, int intLen, int fracLen) const override;
    bool validateValue(bool forceBounds) const override;
    void stepUp() override;
    void stepDown() override;

    QString formatValue(double value) const;

private:
    int intDecimals = 10;
    int fracDecimals = 0;
    double maxValue = 0;
    double minValue = 0;
    double increment = 1.0;
    bool incLikeStep = false;
};

} // namespace ecr

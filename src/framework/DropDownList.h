#pragma once

#include <QComboBox>

namespace ecr {

// A drop-down list sized as QComboBox's size adjust policies size it, but
// without them: in Qt 6 setting any of them builds the list's popup at once,
// which costs more than the rest of the combo. Width::Minimum is the size of
// AdjustToMinimumContentsLengthWithIcon (the width left to the minimum
// width), Width::Contents that of AdjustToContents (as wide as the longest
// item, also as items come and go).
class DropDownList : public QComboBox {
public:
    enum class Width { Minimum, Contents };
    explicit DropDownList(QWidget* parent = nullptr);

    void setWidthRule(Width rule);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // Also when the policy AdjustToContents was set on the list.
    bool sizedToContents() const;
    QSize hintForTextWidth(int width) const;
    int contentsWidth() const;

    Width widthRule = Width::Minimum;
    // The widest item's width, measured once for the items and font it was
    // measured with: layouts ask for the hint again and again.
    mutable int measuredWidth = -1;
};

} // namespace ecr

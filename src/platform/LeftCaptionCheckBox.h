#pragma once

#include <QCheckBox>

namespace ecr {

// A check box whose caption stands at its left edge and whose box stands at
// its right edge, so that the boxes of a column line up on the right. The
// caption wraps at word boundaries when the check box is narrower than its
// text; a line break in it starts a new line.
class LeftCaptionCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit LeftCaptionCheckBox(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    // The caption and the box both toggle it, wherever the caption wrapped.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;

private:
    // What the box and its spacing take beside a caption of the given size.
    QSize sizeAround(QSize caption) const;
};

} // namespace ecr

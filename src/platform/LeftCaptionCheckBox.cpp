#include "platform/LeftCaptionCheckBox.h"

#include "platform/TextMeasures.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace ecr {

namespace {
constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
} // namespace

LeftCaptionCheckBox::LeftCaptionCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void LeftCaptionCheckBox::initStyleOption(QStyleOptionButton* option) const {
    QCheckBox::initStyleOption(option);
    // The style then puts the box, its hit area and its focus frame at the
    // right. The widget itself stays left to right, so that layouts align it
    // as any other; paintEvent draws the caption from the left edge.
    option->direction = Qt::RightToLeft;
}

QSize LeftCaptionCheckBox::sizeAround(QSize caption) const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_CheckBox, &option, caption, this);
}

QSize LeftCaptionCheckBox::minimumSizeHint() const {
    return sizeAround({widestWordAdvance(font(), text()), fontMetrics().height()});
}

int LeftCaptionCheckBox::heightForWidth(int width) const {
    const int captionWidth = std::max(1, width - sizeAround({0, 0}).width());
    return sizeAround(textBlockSize(font(), text(), captionWidth, CaptionFlags | Qt::TextWordWrap))
        .height();
}

void LeftCaptionCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);

    option.text = caption;
    const QRect area = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    painter.setLayoutDirection(Qt::LeftToRight);
    style()->drawItemText(&painter, area, CaptionFlags | Qt::TextWordWrap, option.palette,
                          isEnabled(), caption, QPalette::WindowText);
}

} // namespace ecr

/*
 * Computes a combo's size hint from its items and keeps the measured text width until something it
 * depends on changes. Model signals and font or style changes set measuredWidth back to -1, which
 * means not measured; the next hint that needs the width measures every item again.
 */
#include "framework/DropDownList.h"

#include "platform/TextMeasures.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

namespace ecr {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent) {
    const auto itemsChanged = [this] {
        measuredWidth = -1;
        // With the Minimum rule the hint does not depend on the items, so no new layout is asked
        // for.
        if (sizedToContents())
            updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, itemsChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, itemsChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, itemsChanged);
}

void DropDownList::setWidthRule(Width rule) {
    // The cached width can stay, as it depends on the items and the font but not on the rule.
    widthRule = rule;
    updateGeometry();
}

bool DropDownList::sizedToContents() const {
    return widthRule == Width::Contents || sizeAdjustPolicy() == QComboBox::AdjustToContents;
}

QSize DropDownList::sizeHint() const {
    // Without a text width QComboBox leaves the width of its invalid size, -1.
    return hintForTextWidth(sizedToContents() ? contentsWidth() : -1);
}

QSize DropDownList::minimumSizeHint() const {
    return sizeHint();
}

void DropDownList::changeEvent(QEvent* event) {
    // Dropped before the base class runs, so that a hint asked for meanwhile uses the new font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measuredWidth = -1;
    QComboBox::changeEvent(event);
}

int DropDownList::contentsWidth() const {
    if (measuredWidth >= 0)
        return measuredWidth;
    const QFontMetrics metrics = fontMetrics();
    // An empty list still gets room for seven letters x instead of shrinking to nothing.
    if (count() == 0)
        return measuredWidth = 7 * metrics.horizontalAdvance(QLatin1Char('x'));
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, textInkWidth(font(), itemText(i)));
    return measuredWidth = width;
}

// As QComboBox computes its hint from the text width: a line of text (room
// for an icon), then what the style adds around it.
QSize DropDownList::hintForTextWidth(int width) const {
    ensurePolished();
    const int textHeight = std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2;
    // A font height of 17.2 gives 18 + 2 = 20. A 20 pixel icon raises that to 22, but only when
    // the list is not sized to its contents.
    const int height =
        sizedToContents() ? textHeight : std::max(textHeight, iconSize().height() + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
}

} // namespace ecr

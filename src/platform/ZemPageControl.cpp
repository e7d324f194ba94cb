/*
 * Replaces the tab bar of a QTabWidget with one that can wrap its tabs into several rows, and
 * leaves the row layout and the stepping to that bar. The control itself converts tab cells into
 * its own coordinates, sizes itself for a wished number of rows, and turns Ctrl key combinations
 * into steps from tab to tab.
 */
#include "platform/ZemPageControl.h"

#include "platform/ZemMultiRowTabBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionTabWidgetFrame>

#include <algorithm>

ZemPageControl::ZemPageControl(QWidget* parent)
    : QTabWidget(parent)
    , bar(new ZemMultiRowTabBar) {
    bar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    // The page frame is the base line the front row stands on.
    bar->setDrawBase(false);
    setTabBar(bar);
}

QRect ZemPageControl::tabRect(int index) const {
    const QRect cell = bar->tabCell(index);
    return cell.isEmpty() ? QRect() : cell.translated(bar->pos());
}

int ZemPageControl::rowCount() const {
    return bar->rowCount();
}

void ZemPageControl::setTabRowsHint(int rows) {
    // At least one row, so that a hint of 0 or less cannot reach widthForRows.
    rowsHint = std::max(1, rows);
    updateGeometry();
}

// As QTabWidget's hint, but with the tabs wrapped at the width the rows
// allow instead of lying in one row.
QSize ZemPageControl::sizeHint() const {
    QSize pages(0, 0);
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i))
            pages = pages.expandedTo(widget(i)->sizeHint());
    }
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QSize contents(std::max(pages.width(), bar->widthForRows(rowsHint)), pages.height());
    QSize hint = style()->sizeFromContents(QStyle::CT_TabWidget, &option, contents, this);
    // The bar's height depends on how the tabs wrap, so it is asked for last, at the full width
    // including the frame.
    hint.rheight() += bar->heightForWidth(hint.width());
    return hint;
}

void ZemPageControl::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    int step = 0;
    if (ctrl && event->key() == Qt::Key_Tab)
        step = shift ? -1 : 1;
    else if (ctrl && event->key() == Qt::Key_Backtab)
        step = -1;
    else if (ctrl && event->key() == Qt::Key_PageDown)
        step = 1;
    else if (ctrl && event->key() == Qt::Key_PageUp)
        step = -1;
    if (step == 0) {
        QTabWidget::keyPressEvent(event);
        return;
    }
    bar->stepCurrent(step, true);
    // If the page change left no widget focused, the bar takes the focus, so that the keyboard is
    // not left without a target.
    if (!QApplication::focusWidget())
        bar->setFocus();
    event->accept();
}

#include "platform/MultiRowTabWidget.h"

#include "platform/MultiRowTabBar.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QShowEvent>
#include <QStyleOptionTabWidgetFrame>

#include <algorithm>

namespace ecr {

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , bar(new MultiRowTabBar) {
    bar->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
    // The page frame is the base line the front row stands on.
    bar->setDrawBase(false);
    setTabBar(bar);
    addSwitchShortcuts();
}

QRect MultiRowTabWidget::tabRect(int index) const {
    const QRect cell = bar->tabCell(index);
    return cell.isEmpty() ? QRect() : cell.translated(bar->pos());
}

int MultiRowTabWidget::rowCount() const {
    return bar->rowCount();
}

void MultiRowTabWidget::setTabRowsHint(int rows) {
    rowsHint = std::max(1, rows);
    updateGeometry();
}

// As QTabWidget's hint, but with the tabs wrapped at the width the rows
// allow instead of lying in one row.
QSize MultiRowTabWidget::sizeHint() const {
    QSize pages(0, 0);
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i))
            pages = pages.expandedTo(widget(i)->sizeHint());
    }
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QSize contents(std::max(pages.width(), bar->widthForRows(rowsHint)), pages.height());
    QSize hint = style()->sizeFromContents(QStyle::CT_TabWidget, &option, contents, this);
    hint.rheight() += bar->heightForWidth(hint.width());
    return hint;
}

// Window shortcuts rather than key handling: a control that takes keys of
// its own (a drop-down list, a grid) would never pass these on to the page
// control, and the window's buttons are outside it.
void MultiRowTabWidget::addSwitchShortcuts() {
    const struct {
        QKeyCombination keys;
        int step;
    } switches[] = {
        {Qt::ControlModifier | Qt::Key_Tab, 1},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Backtab, -1},
        {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Tab, -1},
        {Qt::ControlModifier | Qt::Key_PageDown, 1},
        {Qt::ControlModifier | Qt::Key_PageUp, -1},
    };
    for (const auto& [keys, step] : switches) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(true);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { stepTab(step); });
    }
}

void MultiRowTabWidget::stepTab(int step) {
    const QWidget* focus = window()->focusWidget();
    const bool fromPage = focus && currentWidget() && currentWidget()->isAncestorOf(focus);
    if (!bar->takeFocus(Qt::TabFocusReason))
        return;
    if (bar->stepCurrent(step, true) && fromPage)
        focusPageShown();
}

// QTabWidget answers every layout request (a page shown for the first time
// sends one) by placing the bar and the pages again and repainting the whole
// control, the bar's captions included, also when nothing moved. When nothing
// did, only the pages' side is repainted; the bar repaints what changes in
// it itself.
bool MultiRowTabWidget::event(QEvent* event) {
    if (event->type() != QEvent::LayoutRequest || !updatesEnabled())
        return QTabWidget::event(event);
    const QWidget* pages = currentWidget() ? currentWidget()->parentWidget() : nullptr;
    const QRect barBefore = bar->geometry();
    const QRect pagesBefore = pages ? pages->geometry() : QRect();
    setAttribute(Qt::WA_UpdatesDisabled, true);
    const bool handled = QTabWidget::event(event);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (bar->geometry() == barBefore && (!pages || pages->geometry() == pagesBefore))
        update(QRegion(rect()).subtracted(barBefore));
    else
        update();
    return handled;
}

void MultiRowTabWidget::showEvent(QShowEvent* event) {
    QTabWidget::showEvent(event);
    if (!event->spontaneous())
        arrangeFocusOrder();
}

namespace {

bool isTabStop(const QWidget* w) {
    return w->focusPolicy() != Qt::NoFocus && !w->focusProxy();
}

} // namespace

// Pages filled after the window's other controls were made sit behind them
// in the focus chain. Those controls (that can be moved: a control without a
// focus policy cannot) go behind the last control of the pages instead, in
// their order.
void MultiRowTabWidget::arrangeFocusOrder() {
    QWidget* top = window();
    QList<QWidget*> chain;
    qsizetype lastOfPages = -1;
    for (QWidget* w = nextInFocusChain(); w != top && w != this; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (isAncestorOf(w))
            lastOfPages = chain.size();
        chain.append(w);
    }
    if (lastOfPages < 0)
        return;
    QWidget* previous = chain.at(lastOfPages);
    for (qsizetype i = 0; i < lastOfPages; ++i) {
        QWidget* w = chain.at(i);
        if (!isAncestorOf(w)) {
            QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

// The first control of the page shown that Tab would reach.
void MultiRowTabWidget::focusPageShown() {
    QWidget* page = currentWidget();
    for (QWidget* w = bar->nextInFocusChain(); w != bar; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && isTabStop(w) && (w->focusPolicy() & Qt::TabFocus) &&
            w->isEnabled() && w->isVisibleTo(window())) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace ecr

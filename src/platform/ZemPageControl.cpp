#include "platform/ZemPageControl.h"

#include "platform/ZemMultiRowTabBar.h"

#include <QApplication>
#include <QKeyEvent>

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
    if (!QApplication::focusWidget())
        bar->setFocus();
    event->accept();
}

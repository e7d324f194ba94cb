#include "platform/WindowPlacement.h"

#include <QMargins>
#include <QWidget>

namespace ecr {

void centreWindowIn(QWidget* window, const QRect& area, const QWidget* like) {
    QMargins frame;
    if (like && like->isVisible()) {
        const QRect outer = like->frameGeometry();
        const QRect inner = like->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    QRect outer(QPoint(0, 0), window->size().grownBy(frame));
    outer.moveCenter(area.center());
    // The client area is what every platform places alike before a window
    // is shown.
    window->setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), window->size()));
}

} // namespace ecr

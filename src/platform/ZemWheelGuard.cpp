/*
 * Gives an editor an event filter, owned by the editor, that stops wheel events until the editor
 * has the focus.
 */
#include "platform/ZemWheelGuard.h"

#include <QEvent>
#include <QWidget>

void ZemWheelGuard::Protect(QWidget* editor) {
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->installEventFilter(new ZemWheelGuard(editor));
}

bool ZemWheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    return !static_cast<QWidget*>(watched)->hasFocus();
}

/*
 * Filters an editor's events and swallows wheel events while the editor lacks the focus;
 * everything else passes through to it.
 */
#include "platform/WheelGuard.h"

#include <QEvent>
#include <QWidget>

namespace ecr {

void WheelGuard::protect(QWidget* editor) {
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->installEventFilter(new WheelGuard(editor));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel)
        return false;
    return !static_cast<QWidget*>(watched)->hasFocus();
}

} // namespace ecr

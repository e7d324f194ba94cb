#include "framework/ModalWindow.h"

#include "platform/DialogFont.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace ecr {

// The window has no parent: Qt disables the child windows of a disabled
// window, and this one disables all the others. It is tied to its owner as
// a transient instead.
ModalWindow::ModalWindow(QWidget* owner)
    : QDialog(nullptr)
    , owner(owner) {}

void ModalWindow::fitToSharedFont() {
    FitFormToFont(this, &sharedDialogFont(), 0, 0);
}

ModalWindow::~ModalWindow() {
    enableDisabledWindows();
}

QWidget* ModalWindow::findOwnerWindow() const {
    QWidget* candidate = owner ? owner->window() : nullptr;
    if (!candidate)
        candidate = QApplication::activeModalWidget();
    if (!candidate || candidate == this)
        candidate = QApplication::activeWindow();
    return candidate && candidate != this && candidate->isVisible() ? candidate : nullptr;
}

// Called before the window is mapped, so that the window manager learns the
// transient together with the window.
void ModalWindow::attachToOwner() {
    ownerWindow = findOwnerWindow();
    QWindow* own = windowHandle();
    QWindow* parent = ownerWindow ? ownerWindow->windowHandle() : nullptr;
    if (own && parent != own)
        own->setTransientParent(parent);
}

// The frame is known only once a window is on the screen; the owner's is
// the guess for this one's.
void ModalWindow::centreOnScreen() {
    const QWidget* reference = ownerWindow ? ownerWindow.data() : findOwnerWindow();
    if (const QScreen* screen = reference ? reference->screen() : QGuiApplication::primaryScreen())
        centreWindowIn(this, screen->geometry(), reference);
}

void ModalWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        attachToOwner();
    QDialog::showEvent(event);
    if (!event->spontaneous())
        disableOtherWindows();
}

void ModalWindow::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        enableDisabledWindows();
    QDialog::hideEvent(event);
}

void ModalWindow::disableOtherWindows() {
    if (windowsDisabled)
        return;
    // A window that has only just appeared may not be active yet; it is the
    // one to come back to all the same.
    previouslyActive = QApplication::activeWindow();
    if (!previouslyActive)
        previouslyActive = ownerWindow;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            window->installEventFilter(this);
            disabledWindows.append(window);
        }
    }
    windowsDisabled = true;
}

// A window manager keeps this window above its owner only. A click on
// another window it blocks (the title of a dialog under the owner, say)
// raises that window: this one comes back on top and takes the keyboard
// again, so that its button stays within reach.
bool ModalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && windowsDisabled && isVisible() &&
        disabledWindows.contains(qobject_cast<QWidget*>(watched))) {
        raise();
        activateWindow();
    }
    return QDialog::eventFilter(watched, event);
}

void ModalWindow::enableDisabledWindows() {
    if (!windowsDisabled)
        return;
    windowsDisabled = false;
    for (const QPointer<QWidget>& window : std::as_const(disabledWindows)) {
        if (window) {
            window->removeEventFilter(this);
            window->setEnabled(true);
        }
    }
    disabledWindows.clear();
    reactivateWindow(previouslyActive);
}

void reactivateWindow(QWidget* window) {
    if (window && window->isWindow() && window->isEnabled() && window->isVisible())
        window->activateWindow();
}

} // namespace ecr

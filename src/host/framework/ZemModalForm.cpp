/*
 * Lets a window act as modal without a modal loop by switching off the other visible windows when
 * it is shown and switching them on again when it hides or is destroyed. The windowsDisabled flag
 * pairs the two halves, so repeating either of them does nothing.
 */
#include "host/framework/ZemModalForm.h"

#include "platform/ZemDialogFont.h"

#include <QApplication>
#include <QHideEvent>
#include <QShowEvent>

// The window has no parent: Qt disables the child windows of a disabled
// window, and this one disables all the others.
TZemModalForm::TZemModalForm()
    : QDialog(nullptr) {}

void TZemModalForm::FitToSharedFont() {
    FitFormToFont(this, &SharedDialogFont(), 0, 0);
}

TZemModalForm::~TZemModalForm() {
    // Needed for a window destroyed while shown: once the base destructor runs, this class's
    // hideEvent is no longer called.
    enableDisabledWindows();
}

void TZemModalForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example on minimizing or restoring, and
    // must not change the other windows.
    if (!event->spontaneous())
        disableOtherWindows();
}

void TZemModalForm::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        enableDisabledWindows();
    QDialog::hideEvent(event);
}

void TZemModalForm::disableOtherWindows() {
    if (windowsDisabled)
        return;
    previouslyActive = QApplication::activeWindow();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Windows that are already disabled are not recorded, so they stay disabled afterwards.
        if (window != this && window->isVisible() && window->isEnabled()) {
            window->setEnabled(false);
            disabledWindows.append(window);
        }
    }
    windowsDisabled = true;
}

void TZemModalForm::enableDisabledWindows() {
    if (!windowsDisabled)
        return;
    windowsDisabled = false;
    for (const QPointer<QWidget>& window : std::as_const(disabledWindows)) {
        if (window)
            window->setEnabled(true);
    }
    disabledWindows.clear();
    // Must follow the loop, as ReactivateWindow ignores a window that is still disabled.
    ReactivateWindow(previouslyActive);
}

void ReactivateWindow(QWidget* window) {
    if (window && window->isWindow() && window->isEnabled() && window->isVisible())
        window->activateWindow();
}

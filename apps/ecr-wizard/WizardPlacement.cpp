#include "WizardPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// A frame a little larger than most window managers draw: the guess until
// the real one is known, so that a frame is never planned off the screen.
const QMargins FrameGuess(4, 30, 4, 8);
constexpr int SettleIntervalMs = 50;
constexpr int SettleTicksLimit = 60; // about three seconds

QMargins frameOf(const QWidget* window) {
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

// The window of ours that should have the keyboard: a window shown over the
// wizard (the progress window of its first read) or else the wizard.
QWidget* windowForKeyboard(QWidget* wizard) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != wizard && window->isVisible() && window->isEnabled() &&
            window->windowHandle() &&
            window->windowHandle()->transientParent() == wizard->windowHandle())
            return window;
    }
    return wizard;
}

} // namespace

WizardPlacement::WizardPlacement(TapeOpener openTape)
    : openTape(std::move(openTape)) {
    settleTimer.setInterval(SettleIntervalMs);
    connect(&settleTimer, &QTimer::timeout, this, &WizardPlacement::settle);
    qApp->installEventFilter(this);
}

bool WizardPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && !wizard && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->objectName() == QLatin1String("frmWizard23fr"))
            place(window);
    }
    return QObject::eventFilter(watched, event);
}

DesktopLayout WizardPlacement::layOut() const {
    const QScreen* screen = wizard->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return LayOutBeside(area, wizard->size().grownBy(frame));
}

// Before the window is mapped: its client area where the guessed frame puts
// the frame in its place. Without a tape the window stays where Qt centred it.
void WizardPlacement::place(QWidget* window) {
    wizard = window;
    frame = FrameGuess;
    if (openTape) {
        const DesktopLayout layout = layOut();
        wizard->setGeometry(
            QRect(layout.wizard.topLeft() + QPoint(frame.left(), frame.top()), wizard->size()));
    }
    settleTimer.start();
}

void WizardPlacement::settle() {
    if (!wizard) {
        settleTimer.stop();
        return;
    }
    const bool framed = wizard->windowHandle() && wizard->windowHandle()->isExposed() &&
                        wizard->frameGeometry() != wizard->geometry();
    if (!framed && ++settleTicks < SettleTicksLimit)
        return;
    settleTimer.stop();
    if (framed)
        frame = frameOf(wizard);
    const DesktopLayout layout = layOut();
    if (openTape && framed && wizard->frameGeometry().topLeft() != layout.wizard.topLeft())
        wizard->move(layout.wizard.topLeft());
    if (!QApplication::activeWindow())
        windowForKeyboard(wizard)->activateWindow();
    if (openTape)
        openTape(layout);
}

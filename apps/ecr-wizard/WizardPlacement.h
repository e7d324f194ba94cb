#pragma once

#include "DesktopLayout.h"

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QWidget;

// Places the wizard's window as it first shows so that the tape view fits
// beside it (DesktopLayout), corrects the place once the window manager has
// given the window its frame, makes the wizard the active window, and then
// hands the place left for the tape to openTape. Without openTape the
// window keeps the place Qt gives it and is only made active.
class WizardPlacement : public QObject {
public:
    using TapeOpener = std::function<void(const DesktopLayout&)>;

    explicit WizardPlacement(TapeOpener openTape);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* window);
    void settle();
    DesktopLayout layOut() const;

    TapeOpener openTape;
    QPointer<QWidget> wizard;
    QMargins frame;
    QTimer settleTimer;
    int settleTicks = 0;
};

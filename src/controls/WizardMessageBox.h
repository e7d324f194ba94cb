#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace ecr {

// The modal results of the message box (the platform's numbering).
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// One button of a button set.
struct MessageBoxButton {
    QString caption;
    int modalResult;
    bool isDefault;
    bool isCancel;
};

// The library's own message box, driven by a flags word like the system's:
// bits 0-3 the button set, bits 4-7 the icon, bits 8-11 the position of the
// button that has the focus when the box shows.
class WizardMessageBox : public QDialog {
    Q_OBJECT

public:
    WizardMessageBox(const QString& text, int flags, QWidget* parent = nullptr);

    int Flags() const { return flags; }
    // The answer when the box is closed with the close box (or Alt+F4).
    int CloseBoxResult() const { return closeBoxResult; }
    QList<QPushButton*> Buttons() const { return buttons; }
    // A time-out of 0 closes nothing; timeoutResult 0 clicks the first button.
    void setTimeOut(int timeoutMs, int timeoutResult);
    // Centres the window in the work area of the screen.
    void centreInWorkArea();

    static QList<MessageBoxButton> buttonSet(int flags);
    static int closeBoxResultFor(int flags);

public Q_SLOTS:
    void prepareToShow();
    void closeByTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void layOut();
    void drawIcon();
    void createButtons();
    void fitButtonsToCaptions();
    void placeControls();

    QLabel* lblText;
    QLabel* imgIcon;
    QLabel* stText;
    QTimer* tmrClose;
    QList<QPushButton*> buttons;
    int flags;
    int closeBoxResult = mrOk;
    int timeoutResult = 0;
};

// Shows the message box modally; returns the modal result.
int showMessageBox(const QString& text, int flags, int timeoutMs);
int showMessageBoxEx(const QString& text, int flags, int timeoutMs, int timeoutResult);

// Tests replace the modal box with a function that records the call and
// returns the answer; an empty function restores the real box.
using MessageBoxHook =
    std::function<int(const QString& text, int flags, int timeoutMs, int timeoutResult)>;
void setMessageBoxHook(MessageBoxHook hook);

} // namespace ecr

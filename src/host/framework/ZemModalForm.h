#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

// A window that, while it is shown, disables every other top-level window of
// the application, so that a window shown without a modal loop still behaves
// as modal: the calling code keeps control and drives the window itself.
// When it hides (or is destroyed while shown) the windows are enabled again
// and the window that was active before becomes active again.
class TZemModalForm : public QDialog {
    Q_OBJECT

public:
    TZemModalForm();
    ~TZemModalForm() override;

protected:
    // Gives the window the library's dialog font, scaling it to that font and
    // to the screen. A window calls it once its controls and size exist.
    void FitToSharedFont();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void disableOtherWindows();
    void enableDisabledWindows();

    QList<QPointer<QWidget>> disabledWindows;
    QPointer<QWidget> previouslyActive;
    bool windowsDisabled = false;
};

// Makes window the active window if it still exists, is enabled and visible.
void ReactivateWindow(QWidget* window);

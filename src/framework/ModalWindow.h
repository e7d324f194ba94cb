#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

namespace ecr {

// A window that, while it is shown, disables every other top-level window of
// the application, so that a window shown without a modal loop still behaves
// as modal: the calling code keeps control and drives the window itself.
// When it hides (or is destroyed while shown) the windows are enabled again
// and the window that was active before becomes active again.
//
// It works for one window, its owner: it is that window's transient, so a
// window manager keeps it above the owner (also above a modal owner) and a
// modal owner does not block its input. When another window it blocks is
// activated (a click on its title) it comes back above it. Without an owner it works for the
// window that is modal or active when it shows.
class ModalWindow : public QDialog {
    Q_OBJECT

public:
    explicit ModalWindow(QWidget* owner = nullptr);
    ~ModalWindow() override;

    // The window this one is shown over while it is shown; none before.
    QWidget* OwnerWindow() const { return ownerWindow; }

protected:
    // The window this one will be shown over: the owner's, or the one that
    // is modal or active now.
    QWidget* findOwnerWindow() const;
    // Places the window, frame included, in the middle of its owner's screen.
    void centreOnScreen();
    // Gives the window the library's dialog font, scaling it to that font and
    // to the screen. A window calls it once its controls and size exist.
    void fitToSharedFont();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachToOwner();
    void disableOtherWindows();
    void enableDisabledWindows();

    QPointer<QWidget> owner;
    QPointer<QWidget> ownerWindow;
    QList<QPointer<QWidget>> disabledWindows;
    QPointer<QWidget> previouslyActive;
    bool windowsDisabled = false;
};

// Makes window the active window if it still exists, is enabled and visible.
void reactivateWindow(QWidget* window);

} // namespace ecr

#pragma once

#include "framework/ModalWindow.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ecr {

// The progress window of long device operations: a status text, a bar gauge
// and an optional button, centred on the screen over the window it works for.
// It cannot be closed by the user; the operation that created it destroys it.
class ProgressWindow : public ModalWindow {
    Q_OBJECT

public:
    // With no button caption the button is hidden. With a caption and no
    // handler, pressing the button (or Enter, or Esc) makes Cancelled() true.
    // owner is the window the operation works for (see ModalWindow).
    ProgressWindow(QWidget* owner, int minimum, int maximum,
                   std::optional<QString> buttonCaption = {},
                   std::function<void()> buttonHandler = {});
    ProgressWindow(int minimum, int maximum, std::optional<QString> buttonCaption = {},
                   std::function<void()> buttonHandler = {});

    static std::unique_ptr<ProgressWindow> CreateAndShow(QWidget* owner, int minimum, int maximum,
                                                         std::optional<QString> buttonCaption = {},
                                                         std::function<void()> buttonHandler = {});
    // Over the window that is modal or active at the moment.
    static std::unique_ptr<ProgressWindow> CreateAndShow(int minimum, int maximum,
                                                         std::optional<QString> buttonCaption = {},
                                                         std::function<void()> buttonHandler = {});
    // The progress window of a pass, without a button, over the window that
    // is modal or active: it comes up only once the pass is still running
    // ShowDelayMs after it began (looked at whenever the pass reports its
    // status or a step), so a pass that ends sooner shows and paints
    // nothing. No event loop runs meanwhile, so no window takes input.
    static std::unique_ptr<ProgressWindow> createForPass(int minimum, int maximum);
    static constexpr int ShowDelayMs = 300;
    // The progress window of a pass that has run ShowDelayMs already, made
    // only now: shown at once over the window that is modal or active, with
    // its status and the position reached, and painted once.
    static std::unique_ptr<ProgressWindow> showForPass(int minimum, int maximum,
                                                       const QString& status, int position);
    ~ProgressWindow() override;

    // Hides widget if this window comes up, and shows it again as this
    // window goes: the event loop that brings the window up would paint it
    // half done.
    void hideWhileShown(QWidget* widget);

    void setStatus(const QString& text);
    void setPosition(int position);
    // Advances the position; true while it is still below the maximum.
    bool Step(int increment = 1);
    // Looks at pending input, then answers whether the button was pressed
    // since the last question.
    bool cancelled();

    int Position() const { return position; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buttonPressed();
    // Shows a window created for a pass once its delay has passed.
    void showWhenDue();
    void showNow();
    // The bar's length in pixels at the current position.
    int barLength() const;
    // The current position within the gauge's range.
    int shownPosition() const;

    QLabel* lblStatus;
    QProgressBar* Gauge;
    QPushButton* btnButton;
    QPointer<QWidget> hiddenWhileShown;
    bool hidWidget = false;
    std::function<void()> handler;
    int minimum;
    int maximum;
    int position = 0;
    int drawnLength = 0;
    QElapsedTimer sincePaint;   // since the bar was last painted
    QElapsedTimer sinceCreated; // running while the window waits to be shown
    bool cancelPressed = false;
};

} // namespace ecr

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QPainter;
class QTimer;

namespace ecr {

class EditButton;

// The one timer that drives the auto-repeat of every edit button of the
// process. Only one button repeats at a time: every state change of a button
// stops the timer and clears its handler first.
class RepeatTimer {
public:
    static QTimer* timer();
    // The button whose Tick the timer calls; null when none.
    static EditButton* handler();
    static void start(EditButton* button, int interval);
    static void setInterval(int interval);
    static void stop();

    // The delay before the first repeat and the interval of the next ones,
    // from the user's keyboard settings as the platform reports them, read once.
    static int initialDelay();
    static int repeatInterval();
};

// The keyboard settings behind the repeat timing: a delay setting of 0 to 3
// and a speed setting of 0 to 31, as the system's keyboard settings give them.
int repeatDelayForSetting(int delaySetting);  // (setting + 1) * 250 ms
int repeatIntervalForSpeed(int speedSetting); // 400 - 12 * speed ms
// The platform reports times and rates; these turn them into the settings.
int keyboardDelaySettingFromDelay(int delayMs);
int keyboardSpeedSettingFromRate(int repeatsPerSecond);

// A small owner-drawn button inside an edit. It never takes the focus.
class EditButton : public QWidget {
    Q_OBJECT

public:
    explicit EditButton(QWidget* parent = nullptr);
    ~EditButton() override;

    // Called by the shared timer while this button repeats: reports again and
    // goes on at the repeat interval while the button holds the mouse capture,
    // else stops the timer.
    void tick();
    // Stops repeating and shows the button released, without a report.
    virtual void Release() = 0;

Q_SIGNALS:
    void reported(QObject* sender);

protected:
    // What else a button does when a tick finds the capture lost.
    virtual void captureLostAtTick() {}
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // True between a left press on the button and the release, while the
    // button's window is not blocked by a modal window.
    bool holdsMouseCapture() const;
    void setMouseCapture(bool captured) { capture = captured; }
    void giveFocusToParent();

    // Colours of the bevelled face; the palette stands for the system colours.
    QColor frameColor() const;
    QColor faceColor() const;
    QColor shadowColor() const;
    QColor highlightColor() const;
    // Colour of an arrow or sign: the frame colour while the edit is enabled.
    QColor glyphColor() const;

private:
    bool capture = false;
};

// One square button split by its diagonal into an up half (upper left) and a
// down half (lower right).
class DiagonalSpinButton : public EditButton {
    Q_OBJECT

public:
    enum : unsigned char { Released = 0, UpPressed = 1, DownPressed = 2 };

    explicit DiagonalSpinButton(QWidget* parent = nullptr);

    unsigned char State() const { return state; }
    void Release() override;

    // The half under the point (button coordinates): 0 outside the button.
    unsigned char HalfAt(const QPointF& point) const;

protected:
    void captureLostAtTick() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setState(unsigned char newState);
    unsigned char state = Released;
};

// A square push button that reports when it is released and, while held, at
// every tick of the shared timer.
class UpDownSpinButton : public EditButton {
    Q_OBJECT

public:
    explicit UpDownSpinButton(QWidget* parent = nullptr);

    bool isPressed() const { return state != 0; }
    void Release() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintBevel(QPainter& painter) const;
    void setState(unsigned char newState);

private:
    unsigned char state = 0;
};

// An up/down button showing a minus (en dash) or a plus sign.
class PlusOrMinusButton : public UpDownSpinButton {
    Q_OBJECT

public:
    PlusOrMinusButton(bool minus, QWidget* parent = nullptr);

    bool isMinus() const { return minus; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool minus;
};

// The minus and the plus button of one edit, as a pair that reports which of
// them was used. Not a control: the buttons are children of the owner.
class MinusAndPlusButtons : public QObject {
    Q_OBJECT

public:
    enum : unsigned char { WhichNone = 0, WhichPlus = 1, WhichMinus = 2 };

    explicit MinusAndPlusButtons(QObject* owner);
    ~MinusAndPlusButtons() override;

    PlusOrMinusButton* MinusButton() const { return minusButton; }
    PlusOrMinusButton* PlusButton() const { return plusButton; }
    unsigned char Which() const { return which; }

Q_SIGNALS:
    void reported(QObject* sender);

private:
    void buttonReport(QObject* sender);

    QPointer<PlusOrMinusButton> minusButton;
    QPointer<PlusOrMinusButton> plusButton;
    unsigned char which = WhichNone;
};

} // namespace ecr

/*
 * Paints and drives the buttons that sit inside an edit and report through OnReport, repeating
 * while the mouse is held. They share one timer, which serves one button at a time: SetState
 * starts it with the initial delay, and Tick reports and then changes to the repeat interval. The
 * capture flag, set on a press and cleared on release, disabling or hiding, decides whether the
 * repeating goes on. TZemEditButtonMinusAndPlus owns a pair of such buttons and passes their
 * reports on as its own.
 */
#include "controls/ZemEditButtons.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

QTimer* sharedTimer = nullptr;
// This becomes null by itself when the button is destroyed, and the timer's handler then stops the
// timer.
QPointer<TZemEditButtonCustom> timerHandler;

// Runs when the application object is torn down. Resetting the pointer lets a later stop() find no
// timer instead of a dangling one.
void releaseSharedTimer() {
    delete sharedTimer;
    sharedTimer = nullptr;
}

struct RepeatTiming {
    int initialDelay;
    int repeatInterval;
};

// The platform offers no keyboard delay of its own; the style's click repeat
// threshold is the nearest thing it reports and follows the desktop settings.
const RepeatTiming& repeatTiming() {
    // Evaluated once on first use, which needs a living QApplication; later changes to the desktop
    // settings are not picked up.
    static const RepeatTiming timing = [] {
        const int delayMs =
            QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
        const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
        return RepeatTiming{RepeatDelayForSetting(KeyboardDelaySettingFromDelay(delayMs)),
                            RepeatIntervalForSpeed(KeyboardSpeedSettingFromRate(rate))};
    }();
    return timing;
}

} // namespace

int RepeatDelayForSetting(int delaySetting) {
    // Settings 0 to 3 give 250, 500, 750 and 1000 ms; values outside are clamped first.
    return (std::clamp(delaySetting, 0, 3) + 1) * 250;
}

int RepeatIntervalForSpeed(int speedSetting) {
    // Setting 0 gives 400 ms and setting 31 gives 400 - 372 = 28 ms.
    return 400 - 12 * std::clamp(speedSetting, 0, 31);
}

int KeyboardDelaySettingFromDelay(int delayMs) {
    // The inverse of RepeatDelayForSetting, rounded to the nearest step: 500 ms gives 2 - 1 = 1,
    // which maps back to 500.
    return std::clamp(int(std::lround(delayMs / 250.0)) - 1, 0, 3);
}

// The speed setting runs from about 2.5 repeats a second (0) to about 30 (31).
int KeyboardSpeedSettingFromRate(int repeatsPerSecond) {
    // A rate of 16 gives 13.5 * 31 / 27.5 = 15.2, so setting 15, which RepeatIntervalForSpeed
    // turns into 220 ms.
    return std::clamp(int(std::lround((repeatsPerSecond - 2.5) * 31.0 / 27.5)), 0, 31);
}

QTimer* ZemRepeatTimer::timer() {
    if (!sharedTimer) {
        sharedTimer = new QTimer;
        QObject::connect(sharedTimer, &QTimer::timeout, [] {
            if (timerHandler)
                timerHandler->Tick();
            else
                sharedTimer->stop();
        });
        qAddPostRoutine(releaseSharedTimer);
    }
    return sharedTimer;
}

TZemEditButtonCustom* ZemRepeatTimer::handler() {
    return timerHandler.data();
}

void ZemRepeatTimer::start(TZemEditButtonCustom* button, int interval) {
    // A button that starts the timer takes it over from whichever button had it before.
    timerHandler = button;
    timer()->start(interval);
}

void ZemRepeatTimer::setInterval(int interval) {
    timer()->setInterval(interval);
}

void ZemRepeatTimer::stop() {
    // Tests the pointer rather than calling timer(), which would create a timer just to stop it.
    if (sharedTimer)
        sharedTimer->stop();
    timerHandler = nullptr;
}

int ZemRepeatTimer::initialDelay() {
    return repeatTiming().initialDelay;
}

int ZemRepeatTimer::repeatInterval() {
    return repeatTiming().repeatInterval;
}

// ---------------------------------------------------------------------------

TZemEditButtonCustom::TZemEditButtonCustom(QWidget* parent)
    : QWidget(parent) {
    // Without this a click could move the focus from the edit to the button.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    // Qt does not clear the background for this attribute, so each paintEvent must cover the whole
    // rectangle; the filled drawRect does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TZemEditButtonCustom::~TZemEditButtonCustom() {
    // Another button may be repeating at this moment, so the timer is stopped only if it is
    // serving this one.
    if (ZemRepeatTimer::handler() == this)
        ZemRepeatTimer::stop();
}

void TZemEditButtonCustom::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // The timer is not touched here: its next tick finds the capture gone and ends the repeat.
        if (!isEnabled())
            capture = false;
        update();
    }
}

void TZemEditButtonCustom::hideEvent(QHideEvent* event) {
    capture = false;
    QWidget::hideEvent(event);
}

void TZemEditButtonCustom::Tick() {
    if (holdsMouseCapture()) {
        Q_EMIT OnReport(this);
        // The first tick comes after the longer initial delay, and this sets the pace for the
        // following ones. If a receiver stopped the timer during the report, setInterval does not
        // start it again.
        ZemRepeatTimer::setInterval(ZemRepeatTimer::repeatInterval());
    } else {
        ZemRepeatTimer::stop();
        captureLostAtTick();
    }
}

bool TZemEditButtonCustom::holdsMouseCapture() const {
    if (!capture || !isVisible() || !isEnabled())
        return false;
    // A modal window opened meanwhile, for instance by a receiver of the report, ends the repeat
    // unless it is the button's own window.
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == window();
}

void TZemEditButtonCustom::giveFocusToParent() {
    if (QWidget* edit = parentWidget())
        edit->setFocus(Qt::MouseFocusReason);
}

// Window frame, button face, shadow and highlight of the classic bevel.
QColor TZemEditButtonCustom::frameColor() const {
    return palette().color(QPalette::ButtonText);
}
QColor TZemEditButtonCustom::faceColor() const {
    return palette().color(QPalette::Button);
}
QColor TZemEditButtonCustom::shadowColor() const {
    return palette().color(QPalette::Dark);
}
QColor TZemEditButtonCustom::highlightColor() const {
    return palette().color(QPalette::Light);
}

QColor TZemEditButtonCustom::glyphColor() const {
    const QWidget* edit = parentWidget();
    // The glyph is greyed by the state of the edit, not of the button itself.
    return (!edit || edit->isEnabled()) ? frameColor() : shadowColor();
}

// ---------------------------------------------------------------------------

TZemEditButtonDiagonalSpin::TZemEditButtonDiagonalSpin(QWidget* parent)
    : TZemEditButtonCustom(parent) {}

// The dividing line runs from the bottom left to the top right corner. In a 20 by 20 button the
// point (15, 10) lies below it, as 10 > 20 - 15, and is the down half; (5, 10) is the up half. A
// point on the line counts as up, and one outside gives Released.
unsigned char TZemEditButtonDiagonalSpin::HalfAt(const QPointF& point) const {
    const double w = width();
    const double h = height();
    if (point.x() < 0 || point.x() > w || point.y() < 0 || point.y() > h || w <= 0)
        return Released;
    return point.y() > h - (h / w) * point.x() ? DownPressed : UpPressed;
}

// Reports on each call, even when the state stays the same, so a press counts at once and the
// release reports again with state Released.
void TZemEditButtonDiagonalSpin::SetState(unsigned char newState) {
    ZemRepeatTimer::stop();
    if (newState != state) {
        state = newState;
        repaint();
    }
    Q_EMIT OnReport(this);
    // Tests the member and not newState, since a receiver of the report may have called Release
    // meanwhile.
    if (state == Released)
        return;
    // The report may also have cost the button its capture. It then releases itself, and that
    // nested call returns at the check above.
    if (holdsMouseCapture())
        ZemRepeatTimer::start(this, ZemRepeatTimer::initialDelay());
    else
        SetState(Released);
}

// A spin whose capture is gone shows itself released (and reports that).
void TZemEditButtonDiagonalSpin::captureLostAtTick() {
    SetState(Released);
}

// Unlike SetState(Released), this sends no report.
void TZemEditButtonDiagonalSpin::Release() {
    ZemRepeatTimer::stop();
    state = Released;
    repaint();
}

void TZemEditButtonDiagonalSpin::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // The capture must be set first, because SetState checks it before starting the repeat.
    setMouseCapture(true);
    SetState(HalfAt(event->position()));
    giveFocusToParent();
}

void TZemEditButtonDiagonalSpin::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !isEnabled() || state == Released)
        return;
    // Leaving the pressed half ends the press. Moving back does not renew it, as the check above
    // ignores moves while released.
    if (HalfAt(event->position()) != state)
        SetState(Released);
}

void TZemEditButtonDiagonalSpin::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    event->accept();
    setMouseCapture(false);
    SetState(Released);
}

void TZemEditButtonDiagonalSpin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const bool up = state == UpPressed;
    const bool down = state == DownPressed;

    painter.setPen(QPen(frameColor(), 1));
    painter.setBrush(faceColor());
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);

    // Each half has its own bevel; swapping highlight and shadow makes the pressed one look
    // sunken.
    painter.setPen(up ? shadowColor() : highlightColor());
    painter.drawPolyline(QPolygon({QPoint(1, h - 3), QPoint(1, 1), QPoint(w - 3, 1)}));
    painter.setPen(up ? highlightColor() : shadowColor());
    painter.drawLine(1, h - 3, w - 3, 1);

    painter.setPen(down ? highlightColor() : shadowColor());
    painter.drawPolyline(QPolygon({QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 2)}));
    painter.setPen(down ? shadowColor() : highlightColor());
    painter.drawLine(2, h - 2, w - 2, 2);

    const QColor arrow = glyphColor();
    painter.setPen(arrow);
    painter.setBrush(arrow);
    // The arrows are laid out on a grid of 17 by 17 units. At that size the up arrow has its tip
    // at (5, 2) and the down arrow, its mirror image, at (11, 14). A pressed arrow moves one pixel
    // right and down.
    const int w1 = w / 17, w3 = 3 * w / 17;
    const int h3 = 3 * h / 17, h5 = 5 * h / 17;
    const int pu = up ? 1 : 0;
    const int ux = 5 * w / 17 + pu, uy = 2 * h / 17 + pu;
    painter.drawPolygon(
        QPolygon({QPoint(ux - w1, uy + h5), QPoint(ux - w1, uy + h3), QPoint(ux - w3, uy + h3),
                  QPoint(ux, uy), QPoint(ux + w3, uy + h3), QPoint(ux + w1, uy + h3),
                  QPoint(ux + w1, uy + h5)}));
    const int pd = down ? 1 : 0;
    const int dx = w - 1 + pd - 5 * w / 17, dy = h - 1 + pd - 2 * h / 17;
    painter.drawPolygon(
        QPolygon({QPoint(dx - w1, dy - h5), QPoint(dx - w1, dy - h3), QPoint(dx - w3, dy - h3),
                  QPoint(dx, dy), QPoint(dx + w3, dy - h3), QPoint(dx + w1, dy - h3),
                  QPoint(dx + w1, dy - h5)}));
}

// ---------------------------------------------------------------------------

TZemEditBottonCustomUpDown::TZemEditBottonCustomUpDown(QWidget* parent)
    : TZemEditButtonCustom(parent) {}

// Here the press itself is silent and the change back to 0 reports, so a short click gives one
// report, on release. While the button is held, Tick adds its own.
void TZemEditBottonCustomUpDown::SetState(unsigned char newState) {
    ZemRepeatTimer::stop();
    if (newState != state) {
        state = newState;
        repaint();
        if (state != 0)
            giveFocusToParent();
        else
            Q_EMIT OnReport(this);
    }
    if (state == 0)
        return;
    if (holdsMouseCapture())
        ZemRepeatTimer::start(this, ZemRepeatTimer::initialDelay());
    else
        SetState(0);
}

// Resets the button without the report that SetState(0) would send.
void TZemEditBottonCustomUpDown::Release() {
    ZemRepeatTimer::stop();
    state = 0;
    repaint();
}

void TZemEditBottonCustomUpDown::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    setMouseCapture(true);
    SetState(1);
}

void TZemEditBottonCustomUpDown::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    event->accept();
    setMouseCapture(false);
    SetState(0);
}

void TZemEditBottonCustomUpDown::paintBevel(QPainter& painter) const {
    const int w = width();
    const int h = height();
    const bool pressed = isPressed();
    painter.setPen(pressed ? highlightColor() : shadowColor());
    painter.drawPolyline(QPolygon({QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 2)}));
    painter.setPen(pressed ? shadowColor() : highlightColor());
    painter.drawPolyline(QPolygon({QPoint(1, h - 2), QPoint(1, 1), QPoint(w - 2, 1)}));
}

void TZemEditBottonCustomUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(frameColor(), 1));
    painter.setBrush(faceColor());
    painter.drawRect(0, 0, width() - 1, height() - 1);
    paintBevel(painter);
}

// ---------------------------------------------------------------------------

TZemEditButtonPlusOrMinus::TZemEditButtonPlusOrMinus(bool minus, QWidget* parent)
    : TZemEditBottonCustomUpDown(parent)
    , minus(minus) {}

void TZemEditButtonPlusOrMinus::paintEvent(QPaintEvent* event) {
    TZemEditBottonCustomUpDown::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    font.setPixelSize(std::max(1, h + 4));
    painter.setFont(font);
    painter.setPen(glyphColor());
    // The font is larger than the button, so the text area extends past the edges. The glyph can
    // then overlap the border, which is why frame and bevel are drawn again afterwards.
    QRect area = rect().adjusted(-2, -2, 2, 2);
    if (isPressed())
        area.translate(1, 1);
    painter.drawText(area, Qt::AlignCenter, minus ? QStringLiteral("\u2013") : QStringLiteral("+"));

    painter.setPen(QPen(frameColor(), 1));
    painter.drawPolyline(QPolygon(
        {QPoint(0, 0), QPoint(w - 1, 0), QPoint(w - 1, h - 1), QPoint(0, h - 1), QPoint(0, 0)}));
    paintBevel(painter);
}

// ---------------------------------------------------------------------------

TZemEditButtonMinusAndPlus::TZemEditButtonMinusAndPlus(QObject* owner)
    : QObject(owner) {
    // An owner that is not a widget gives null here; the buttons are then created without a parent
    // and are not shown.
    QWidget* parentControl = qobject_cast<QWidget*>(owner);
    minusButton = new TZemEditButtonPlusOrMinus(true, parentControl);
    plusButton = new TZemEditButtonPlusOrMinus(false, parentControl);
    for (TZemEditButtonPlusOrMinus* button : {minusButton.data(), plusButton.data()}) {
        connect(button, &TZemEditButtonPlusOrMinus::OnReport, this,
                &TZemEditButtonMinusAndPlus::buttonReport);
        if (parentControl)
            button->setVisible(true);
    }
}

TZemEditButtonMinusAndPlus::~TZemEditButtonMinusAndPlus() {
    // The parent widget may have deleted the buttons already; the guarded pointers are then null
    // and the deletes do nothing.
    delete minusButton.data();
    delete plusButton.data();
}

void TZemEditButtonMinusAndPlus::buttonReport(QObject* sender) {
    // The value of which holds only during the signal, so a receiver has to read it inside its
    // slot.
    which = sender == plusButton ? WhichPlus : sender == minusButton ? WhichMinus : WhichNone;
    Q_EMIT OnReport(this);
    which = WhichNone;
}

#include "controls/SpinButtons.h"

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

namespace ecr {

namespace {

QTimer* sharedTimer = nullptr;
QPointer<EditButton> timerHandler;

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
    static const RepeatTiming timing = [] {
        const int delayMs =
            QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
        const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
        return RepeatTiming{repeatDelayForSetting(keyboardDelaySettingFromDelay(delayMs)),
                            repeatIntervalForSpeed(keyboardSpeedSettingFromRate(rate))};
    }();
    return timing;
}

} // namespace

int repeatDelayForSetting(int delaySetting) {
    return (std::clamp(delaySetting, 0, 3) + 1) * 250;
}

int repeatIntervalForSpeed(int speedSetting) {
    return 400 - 12 * std::clamp(speedSetting, 0, 31);
}

int keyboardDelaySettingFromDelay(int delayMs) {
    return std::clamp(int(std::lround(delayMs / 250.0)) - 1, 0, 3);
}

// The speed setting runs from about 2.5 repeats a second (0) to about 30 (31).
int keyboardSpeedSettingFromRate(int repeatsPerSecond) {
    return std::clamp(int(std::lround((repeatsPerSecond - 2.5) * 31.0 / 27.5)), 0, 31);
}

QTimer* RepeatTimer::timer() {
    if (!sharedTimer) {
        sharedTimer = new QTimer;
        QObject::connect(sharedTimer, &QTimer::timeout, [] {
            if (timerHandler)
                timerHandler->tick();
            else
                sharedTimer->stop();
        });
        qAddPostRoutine(releaseSharedTimer);
    }
    return sharedTimer;
}

EditButton* RepeatTimer::handler() {
    return timerHandler.data();
}

void RepeatTimer::start(EditButton* button, int interval) {
    timerHandler = button;
    timer()->start(interval);
}

void RepeatTimer::setInterval(int interval) {
    timer()->setInterval(interval);
}

void RepeatTimer::stop() {
    if (sharedTimer)
        sharedTimer->stop();
    timerHandler = nullptr;
}

int RepeatTimer::initialDelay() {
    return repeatTiming().initialDelay;
}

int RepeatTimer::repeatInterval() {
    return repeatTiming().repeatInterval;
}

// ---------------------------------------------------------------------------

EditButton::EditButton(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

EditButton::~EditButton() {
    if (RepeatTimer::handler() == this)
        RepeatTimer::stop();
}

void EditButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            capture = false;
        update();
    }
}

void EditButton::hideEvent(QHideEvent* event) {
    capture = false;
    QWidget::hideEvent(event);
}

void EditButton::tick() {
    if (holdsMouseCapture()) {
        Q_EMIT reported(this);
        RepeatTimer::setInterval(RepeatTimer::repeatInterval());
    } else {
        RepeatTimer::stop();
        captureLostAtTick();
    }
}

bool EditButton::holdsMouseCapture() const {
    if (!capture || !isVisible() || !isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == window();
}

void EditButton::giveFocusToParent() {
    if (QWidget* edit = parentWidget())
        edit->setFocus(Qt::MouseFocusReason);
}

// Window frame, button face, shadow and highlight of the classic bevel.
QColor EditButton::frameColor() const {
    return palette().color(QPalette::ButtonText);
}
QColor EditButton::faceColor() const {
    return palette().color(QPalette::Button);
}
QColor EditButton::shadowColor() const {
    return palette().color(QPalette::Dark);
}
QColor EditButton::highlightColor() const {
    return palette().color(QPalette::Light);
}

QColor EditButton::glyphColor() const {
    const QWidget* edit = parentWidget();
    return (!edit || edit->isEnabled()) ? frameColor() : shadowColor();
}

// ---------------------------------------------------------------------------

DiagonalSpinButton::DiagonalSpinButton(QWidget* parent)
    : EditButton(parent) {}

unsigned char DiagonalSpinButton::HalfAt(const QPointF& point) const {
    const double w = width();
    const double h = height();
    if (point.x() < 0 || point.x() > w || point.y() < 0 || point.y() > h || w <= 0)
        return Released;
    return point.y() > h - (h / w) * point.x() ? DownPressed : UpPressed;
}

void DiagonalSpinButton::setState(unsigned char newState) {
    RepeatTimer::stop();
    if (newState != state) {
        state = newState;
        repaint();
    }
    Q_EMIT reported(this);
    if (state == Released)
        return;
    if (holdsMouseCapture())
        RepeatTimer::start(this, RepeatTimer::initialDelay());
    else
        setState(Released);
}

// A spin whose capture is gone shows itself released (and reports that).
void DiagonalSpinButton::captureLostAtTick() {
    setState(Released);
}

void DiagonalSpinButton::Release() {
    RepeatTimer::stop();
    state = Released;
    repaint();
}

void DiagonalSpinButton::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    setMouseCapture(true);
    setState(HalfAt(event->position()));
    giveFocusToParent();
}

void DiagonalSpinButton::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || !isEnabled() || state == Released)
        return;
    if (HalfAt(event->position()) != state)
        setState(Released);
}

void DiagonalSpinButton::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    event->accept();
    setMouseCapture(false);
    setState(Released);
}

void DiagonalSpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const bool up = state == UpPressed;
    const bool down = state == DownPressed;

    painter.setPen(QPen(frameColor(), 1));
    painter.setBrush(faceColor());
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, 0);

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

UpDownSpinButton::UpDownSpinButton(QWidget* parent)
    : EditButton(parent) {}

void UpDownSpinButton::setState(unsigned char newState) {
    RepeatTimer::stop();
    if (newState != state) {
        state = newState;
        repaint();
        if (state != 0)
            giveFocusToParent();
        else
            Q_EMIT reported(this);
    }
    if (state == 0)
        return;
    if (holdsMouseCapture())
        RepeatTimer::start(this, RepeatTimer::initialDelay());
    else
        setState(0);
}

void UpDownSpinButton::Release() {
    RepeatTimer::stop();
    state = 0;
    repaint();
}

void UpDownSpinButton::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    setMouseCapture(true);
    setState(1);
}

void UpDownSpinButton::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    event->accept();
    setMouseCapture(false);
    setState(0);
}

void UpDownSpinButton::paintBevel(QPainter& painter) const {
    const int w = width();
    const int h = height();
    const bool pressed = isPressed();
    painter.setPen(pressed ? highlightColor() : shadowColor());
    painter.drawPolyline(QPolygon({QPoint(2, h - 2), QPoint(w - 2, h - 2), QPoint(w - 2, 2)}));
    painter.setPen(pressed ? shadowColor() : highlightColor());
    painter.drawPolyline(QPolygon({QPoint(1, h - 2), QPoint(1, 1), QPoint(w - 2, 1)}));
}

void UpDownSpinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(frameColor(), 1));
    painter.setBrush(faceColor());
    painter.drawRect(0, 0, width() - 1, height() - 1);
    paintBevel(painter);
}

// ---------------------------------------------------------------------------

PlusOrMinusButton::PlusOrMinusButton(bool minus, QWidget* parent)
    : UpDownSpinButton(parent)
    , minus(minus) {}

void PlusOrMinusButton::paintEvent(QPaintEvent* event) {
    UpDownSpinButton::paintEvent(event);
    QPainter painter(this);
    const int w = width();
    const int h = height();
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setBold(true);
    font.setPixelSize(std::max(1, h + 4));
    painter.setFont(font);
    painter.setPen(glyphColor());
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

MinusAndPlusButtons::MinusAndPlusButtons(QObject* owner)
    : QObject(owner) {
    QWidget* parentControl = qobject_cast<QWidget*>(owner);
    minusButton = new PlusOrMinusButton(true, parentControl);
    plusButton = new PlusOrMinusButton(false, parentControl);
    for (PlusOrMinusButton* button : {minusButton.data(), plusButton.data()}) {
        connect(button, &PlusOrMinusButton::reported, this, &MinusAndPlusButtons::buttonReport);
        if (parentControl)
            button->setVisible(true);
    }
}

MinusAndPlusButtons::~MinusAndPlusButtons() {
    delete minusButton.data();
    delete plusButton.data();
}

void MinusAndPlusButtons::buttonReport(QObject* sender) {
    which = sender == plusButton ? WhichPlus : sender == minusButton ? WhichMinus : WhichNone;
    Q_EMIT reported(this);
    which = WhichNone;
}

} // namespace ecr

#include "framework/ProgressWindow.h"

#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace ecr {

namespace {

constexpr QSize DesignedSize(382, 96);

// The work that follows runs without the event loop, so the window must be
// on the screen before it starts; otherwise nothing would be seen until the
// work ends. The events are taken one turn of the loop at a time, so the
// wait ends as soon as the window is exposed, whatever timers the host keeps
// busy meanwhile. Input stays queued.
void waitUntilOnScreen(const QWidget* window) {
    constexpr int LimitMs = 500;
    const auto exposed = [window] {
        return !window->windowHandle() || window->windowHandle()->isExposed();
    };
    QElapsedTimer waited;
    waited.start();
    QTimer limit; // wakes a turn that waits for events when none come
    limit.setSingleShot(true);
    limit.start(LimitMs);
    while (!exposed() && waited.elapsed() < LimitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The bar gauge. It paints what the style paints for a progress bar, but
// takes the groove, the same for every position and the costliest part of
// the painting (under Fusion its rounded, smoothed outline), from an image
// that the style painted once for the gauges of the process. Only the bar
// and its percentage are painted anew as the work moves on.
class GaugeBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        QPainter painter(this);
        const QStyle* look = style();
        QStyleOptionProgressBar part = option;
        part.rect = look->subElementRect(QStyle::SE_ProgressBarGroove, &option, this);
        painter.drawImage(part.rect.topLeft(), groove(part));
        part.rect = look->subElementRect(QStyle::SE_ProgressBarContents, &option, this);
        look->drawControl(QStyle::CE_ProgressBarContents, &part, &painter, this);
        if (option.textVisible) {
            part.rect = look->subElementRect(QStyle::SE_ProgressBarLabel, &option, this);
            look->drawControl(QStyle::CE_ProgressBarLabel, &part, &painter, this);
        }
    }

private:
    // What the groove looks like with these options: painted again only when
    // the style, size, scale, palette or state differ from the last time.
    const QImage& groove(const QStyleOptionProgressBar& option) const {
        struct Painted {
            const QStyle* style = nullptr;
            QSize size;
            qreal scale = 0;
            qint64 palette = 0;
            QStyle::State state;
            Qt::LayoutDirection direction = Qt::LeftToRight;
            QImage image;
        };
        static Painted last;
        const qreal scale = devicePixelRatioF();
        if (last.style != style() || last.size != option.rect.size() || last.scale != scale ||
            last.palette != option.palette.cacheKey() || last.state != option.state ||
            last.direction != option.direction || last.image.isNull()) {
            QImage image(option.rect.size() * scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(scale);
            // Painted over the window's plain background, as it would be on
            // the screen, so that its smoothed edges blend exactly alike.
            const QBrush& under = option.palette.window();
            image.fill(under.style() == Qt::SolidPattern ? under.color() : QColor(Qt::transparent));
            QPainter painter(&image);
            QStyleOptionProgressBar atOrigin = option;
            atOrigin.rect.moveTopLeft(QPoint(0, 0));
            style()->drawControl(QStyle::CE_ProgressBarGroove, &atOrigin, &painter, this);
            painter.end();
            last = {style(),      option.rect.size(), scale,           option.palette.cacheKey(),
                    option.state, option.direction,   std::move(image)};
        }
        return last.image;
    }
};

} // namespace

ProgressWindow::ProgressWindow(QWidget* owner, int minimum, int maximum,
                               std::optional<QString> buttonCaption,
                               std::function<void()> buttonHandler)
    : ModalWindow(owner)
    , lblStatus(new QLabel(this))
    , Gauge(new GaugeBar(this))
    , btnButton(new QPushButton(QStringLiteral("Отмена"), this))
    , handler(std::move(buttonHandler))
    , minimum(minimum)
    , maximum(maximum) {
    setObjectName(QStringLiteral("ZemProgressForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QApplication::applicationDisplayName());
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setFixedHeight(28);
    Gauge->setMinimumWidth(373);
    Gauge->setTextVisible(true);
    Gauge->setFormat(QStringLiteral("%p%"));
    Gauge->setAlignment(Qt::AlignCenter);
    // An empty range would make QProgressBar show a busy animation instead of
    // an empty bar.
    Gauge->setRange(minimum, maximum > minimum ? maximum : minimum + 1);
    Gauge->setValue(minimum);
    btnButton->setObjectName(QStringLiteral("btnButton"));
    btnButton->setFixedSize(80, 25);
    btnButton->setDefault(true);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(btnButton);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 7);
    layout->setSpacing(6);
    layout->addWidget(lblStatus);
    layout->addWidget(Gauge);
    layout->addLayout(buttonRow);
    layout->addStretch(); // without the button its place stays empty below

    if (buttonCaption)
        btnButton->setText(*buttonCaption);
    else
        btnButton->hide();
    connectGuarded(btnButton, &QPushButton::clicked, this, &ProgressWindow::buttonPressed);
    // A dialog border: the designed size, or what the dialog font needs.
    resize(DesignedSize);
    fitToSharedFont();
    setFixedSize(size().expandedTo(sizeHint()));
}

ProgressWindow::ProgressWindow(int minimum, int maximum, std::optional<QString> buttonCaption,
                               std::function<void()> buttonHandler)
    : ProgressWindow(nullptr, minimum, maximum, std::move(buttonCaption),
                     std::move(buttonHandler)) {}

std::unique_ptr<ProgressWindow> ProgressWindow::CreateAndShow(QWidget* owner, int minimum,
                                                              int maximum,
                                                              std::optional<QString> buttonCaption,
                                                              std::function<void()> buttonHandler) {
    auto form = std::make_unique<ProgressWindow>(owner, minimum, maximum, std::move(buttonCaption),
                                                 std::move(buttonHandler));
    form->showNow();
    return form;
}

std::unique_ptr<ProgressWindow> ProgressWindow::createForPass(int minimum, int maximum) {
    auto form = std::make_unique<ProgressWindow>(nullptr, minimum, maximum);
    form->sinceCreated.start();
    return form;
}

std::unique_ptr<ProgressWindow> ProgressWindow::showForPass(int minimum, int maximum,
                                                            const QString& status, int position) {
    auto form = std::make_unique<ProgressWindow>(nullptr, minimum, maximum);
    form->lblStatus->setText(status);
    form->position = position;
    form->showNow();
    return form;
}

ProgressWindow::~ProgressWindow() {
    if (hidWidget && hiddenWhileShown)
        hiddenWhileShown->show();
}

void ProgressWindow::hideWhileShown(QWidget* widget) {
    hiddenWhileShown = widget;
    if (isVisible() && widget && !widget->isHidden()) {
        widget->hide();
        hidWidget = true;
    }
}

void ProgressWindow::showWhenDue() {
    if (sinceCreated.isValid() && sinceCreated.elapsed() >= ShowDelayMs)
        showNow();
}

void ProgressWindow::showNow() {
    sinceCreated.invalidate();
    // A window that has only just been shown has no frame yet to take this
    // one's place from.
    const QWidget* ownerWindow = findOwnerWindow();
    if (hiddenWhileShown && !hiddenWhileShown->isHidden()) {
        hiddenWhileShown->hide();
        hidWidget = true;
    }
    if (ownerWindow && ownerWindow->windowHandle() && !ownerWindow->windowHandle()->isExposed())
        waitUntilOnScreen(ownerWindow);
    // The bar as far as the work has come is set while the window is still
    // hidden, with the width the layout gives the gauge, so that the window
    // is painted once, as it comes on the screen, and not again at once.
    ensurePolished();
    layout()->activate();
    drawnLength = barLength();
    Gauge->setValue(shownPosition());
    show();
    waitUntilOnScreen(this);
    sincePaint.invalidate(); // the next move may paint
}

std::unique_ptr<ProgressWindow> ProgressWindow::CreateAndShow(int minimum, int maximum,
                                                              std::optional<QString> buttonCaption,
                                                              std::function<void()> buttonHandler) {
    return CreateAndShow(nullptr, minimum, maximum, std::move(buttonCaption),
                         std::move(buttonHandler));
}

void ProgressWindow::showEvent(QShowEvent* event) {
    ModalWindow::showEvent(event);
    if (!event->spontaneous())
        centreOnScreen();
}

void ProgressWindow::setStatus(const QString& text) {
    lblStatus->setText(text);
    showWhenDue();
    if (isVisible())
        lblStatus->repaint();
}

void ProgressWindow::setPosition(int newPosition) {
    position = newPosition;
    showWhenDue();
    if (!isVisible())
        return; // shown with the position it has then
    const int length = barLength();
    if (length == drawnLength)
        return;
    // The gauge paints itself at once when it moves (no event loop runs
    // during a pass), so it is moved no more often than the eye can follow:
    // a painting costs as much as hundreds of fast driver calls. A move held
    // back is made by a later step, the last one always.
    constexpr qint64 PaintIntervalMs = 40;
    if (sincePaint.isValid() && sincePaint.elapsed() < PaintIntervalMs && position < maximum)
        return;
    drawnLength = length;
    Gauge->setValue(shownPosition());
    sincePaint.start();
}

int ProgressWindow::barLength() const {
    const int range = maximum - minimum;
    return range == 0 ? 0
                      : static_cast<int>(static_cast<qint64>(Gauge->width()) * position / range);
}

int ProgressWindow::shownPosition() const {
    return qBound(minimum, position, qMax(minimum, maximum));
}

bool ProgressWindow::Step(int increment) {
    setPosition(position + increment);
    return position < maximum;
}

bool ProgressWindow::cancelled() {
    QCoreApplication::processEvents();
    const bool answer = cancelPressed;
    cancelPressed = false;
    return answer;
}

void ProgressWindow::buttonPressed() {
    if (handler)
        handler();
    else
        cancelPressed = true;
}

void ProgressWindow::reject() {
    // Esc presses the button when there is one; the window itself stays.
    if (btnButton->isVisible())
        btnButton->click();
}

void ProgressWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace ecr

#include "TapeView.h"

#include "TapePaper.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <csignal>

namespace {
constexpr int PollMs = 200;
// A frame a little larger than most window managers draw, until the real
// one is known.
const QMargins FrameGuess(4, 30, 4, 8);
constexpr int FrameTicksLimit = 60;
} // namespace

TapeView::TapeView(const QString& path, qint64 parentPid, QWidget* parent)
    : QMainWindow(parent)
    , follower(path)
    , scroll(new QScrollArea(this))
    , paper(new TapePaper)
    , pathLabel(new QLabel)
    , countLabel(new QLabel)
    , timer(new QTimer(this))
    , frameTimer(new QTimer(this))
    , parentPid(parentPid) {
    setObjectName(QStringLiteral("TapeView"));
    setWindowTitle(QStringLiteral("Чековая лента — %1").arg(QFileInfo(path).fileName()));
    scroll->setWidget(paper);
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setCentralWidget(scroll);
    scroll->viewport()->installEventFilter(this);
    setUpStatusBar();
    connect(timer, &QTimer::timeout, this, &TapeView::refresh);
    timer->start(PollMs);
    frameTimer->setInterval(50);
    connect(frameTimer, &QTimer::timeout, this, &TapeView::fitFrame);
    placeBesideCentre();
    refresh();
}

// The tape's path on the left, cut to the room there is; the count on the right.
void TapeView::setUpStatusBar() {
    pathLabel->setObjectName(QStringLiteral("TapePath"));
    pathLabel->setToolTip(follower.path());
    pathLabel->setMinimumWidth(1);
    pathLabel->installEventFilter(this);
    countLabel->setObjectName(QStringLiteral("TapeCount"));
    statusBar()->addWidget(pathLabel, 1);
    statusBar()->addPermanentWidget(countLabel);
    showCount();
}

// The place the wizard left for the view, its frame's rectangle and whether
// it starts minimised: "x,y,width,height[,minimised]" in ECR_TAPE_PLACE.
// Without it the view goes to the right edge of the screen.
void TapeView::placeBesideCentre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const QStringList place = qEnvironmentVariable("ECR_TAPE_PLACE").split(QLatin1Char(','));
    bool valid = place.size() >= 4;
    int numbers[4] = {};
    for (int i = 0; valid && i < 4; ++i)
        numbers[i] = place[i].toInt(&valid);
    constexpr int DefaultWidth = 420;
    plannedFrame =
        valid ? QRect(numbers[0], numbers[1], numbers[2], numbers[3])
              : QRect(area.right() + 1 - DefaultWidth, area.top(), DefaultWidth, area.height());
    // Never larger than the screen, never off it.
    plannedFrame = plannedFrame.intersected(area);
    if (plannedFrame.isEmpty())
        plannedFrame = area;
    applyFrame(FrameGuess);
    if (place.value(4) == QLatin1String("minimised"))
        setWindowState(Qt::WindowMinimized);
    // The wizard keeps the keyboard: the view does not take it as it shows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    frameTimer->start();
}

// The client area that puts a window with frame into the planned place.
void TapeView::applyFrame(const QMargins& frame) {
    setGeometry(plannedFrame.marginsRemoved(frame));
}

// Once the window manager has framed the window, its real frame replaces the
// guess.
void TapeView::fitFrame() {
    const bool framed =
        windowHandle() && windowHandle()->isExposed() && frameGeometry() != geometry();
    if (!framed && ++frameTicks < FrameTicksLimit)
        return;
    frameTimer->stop();
    if (!framed)
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (outer != plannedFrame)
        applyFrame(frame);
}

bool TapeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll->viewport() && event->type() == QEvent::Resize)
        paper->setRoom(scroll->viewport()->width());
    if (watched == pathLabel && event->type() == QEvent::Resize)
        showPath();
    return QMainWindow::eventFilter(watched, event);
}

// The path cut in its middle to the room there is; the whole in its tooltip.
void TapeView::showPath() {
    const QString path = QStringLiteral("Лента: %1").arg(follower.path());
    pathLabel->setText(
        pathLabel->fontMetrics().elidedText(path, Qt::ElideMiddle, pathLabel->width()));
}

void TapeView::showCount() {
    countLabel->setText(paper->count() == 0 ? QStringLiteral("Ожидание печати")
                                            : QStringLiteral("Напечатано: %1").arg(paper->count()));
}

void TapeView::refresh() {
    if (parentPid > 0 && ::kill(pid_t(parentPid), 0) != 0 && errno == ESRCH) {
        close();
        return;
    }
    const QList<ecrtape::TapeItem> fresh = follower.poll();
    if (follower.takeReset())
        paper->clear();
    if (fresh.isEmpty()) {
        showCount();
        return;
    }
    QScrollBar* bar = scroll->verticalScrollBar();
    paper->append(fresh);
    showCount();
    // New prints appear at the bottom; show them once the layout has the new size.
    QTimer::singleShot(0, this, [bar] { bar->setValue(bar->maximum()); });
}

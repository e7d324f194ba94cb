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

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {
constexpr int PollMs = 200;
} // namespace

TapeView::TapeView(const QString& path, qint64 parentPid, QWidget* parent)
    : QMainWindow(parent)
    , follower(path)
    , scroll(new QScrollArea(this))
    , paper(new TapePaper)
    , pathLabel(new QLabel)
    , countLabel(new QLabel)
    , timer(new QTimer(this))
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

// The wizard sits in the middle of the screen; the roll goes to its right,
// as wide as the room there allows (the paper is scaled down to fit).
void TapeView::placeBesideCentre() {
    constexpr int WizardHalfWidth = 330;
    constexpr int MinimumWidth = 360;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int left = area.center().x() + WizardHalfWidth;
    const int width = std::clamp(area.right() - left - 8, MinimumWidth, 700);
    resize(width, area.height() * 9 / 10);
    move(std::min(left, area.right() - width - 8), area.top() + area.height() / 20);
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

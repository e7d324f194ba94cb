#include "TapeView.h"

#include "TapeRenderer.h"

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
    , paper(new QLabel)
    , timer(new QTimer(this))
    , parentPid(parentPid) {
    setObjectName(QStringLiteral("TapeView"));
    setWindowTitle(QStringLiteral("Чековая лента — %1").arg(QFileInfo(path).fileName()));
    paper->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(paper);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignHCenter);
    setCentralWidget(scroll);
    statusBar()->showMessage(QStringLiteral("Ожидание печати: %1").arg(path));
    connect(timer, &QTimer::timeout, this, &TapeView::refresh);
    timer->start(PollMs);
    placeBesideCentre();
    refresh();
    redraw();
}

// The wizard sits in the middle of the screen; the roll goes to its right.
void TapeView::placeBesideCentre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const int width = std::min(680, area.width() / 3);
    resize(width, area.height() * 9 / 10);
    move(area.right() - width - 8, area.top() + area.height() / 20);
}

void TapeView::refresh() {
    if (parentPid > 0 && ::kill(pid_t(parentPid), 0) != 0 && errno == ESRCH) {
        close();
        return;
    }
    QList<ecrtape::TapeItem> fresh = follower.poll();
    if (follower.takeReset())
        items.clear();
    if (fresh.isEmpty() && !items.isEmpty())
        return;
    items.append(fresh);
    redraw();
    if (!fresh.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("Напечатано: %1").arg(items.size()));
        // New prints appear at the bottom; show them once the layout has the new size.
        QTimer::singleShot(0, this, [this] {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        });
    }
}

void TapeView::redraw() {
    paper->setPixmap(QPixmap::fromImage(ecrtape::renderTape(items)));
}

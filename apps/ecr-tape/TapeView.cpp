#include "TapeView.h"

#include "TapeRenderer.h"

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
    scroll->viewport()->installEventFilter(this);
    statusBar()->showMessage(QStringLiteral("Ожидание печати: %1").arg(path));
    connect(timer, &QTimer::timeout, this, &TapeView::refresh);
    timer->start(PollMs);
    placeBesideCentre();
    refresh();
    redraw();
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
        showImage();
    return QMainWindow::eventFilter(watched, event);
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
    image = ecrtape::renderTape(items);
    showImage();
}

// The roll at the register's size, or scaled down to the window's width.
void TapeView::showImage() {
    if (items.isEmpty()) {
        paper->setText(QStringLiteral("Ничего не напечатано"));
        return;
    }
    const int room = scroll->viewport()->width();
    if (image.isNull() || room <= 0 || image.width() <= room) {
        paper->setPixmap(QPixmap::fromImage(image));
        return;
    }
    paper->setPixmap(QPixmap::fromImage(image.scaledToWidth(room, Qt::SmoothTransformation)));
}

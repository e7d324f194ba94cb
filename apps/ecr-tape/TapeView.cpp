#include "TapeView.h"

#include "TapeRenderer.h"

#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

namespace {
constexpr int PollMs = 200;
} // namespace

TapeView::TapeView(const QString& path, QWidget* parent)
    : QMainWindow(parent)
    , follower(path)
    , scroll(new QScrollArea(this))
    , paper(new QLabel)
    , timer(new QTimer(this)) {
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
    resize(700, 800);
    refresh();
    redraw();
}

void TapeView::refresh() {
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

#pragma once

#include "TapeFollower.h"

#include <QList>
#include <QMainWindow>

class QLabel;
class QScrollArea;
class QTimer;

// The register's paper roll as it is printed: follows the tape file and
// shows every new print at the bottom, scrolled into view.
class TapeView : public QMainWindow {
    Q_OBJECT

public:
    explicit TapeView(const QString& path, QWidget* parent = nullptr);

    // Reads what was appended since the last look; public for the tests.
    void refresh();
    int itemCount() const { return int(items.size()); }

private:
    void redraw();

    ecrtape::TapeFollower follower;
    QList<ecrtape::TapeItem> items;
    QScrollArea* scroll;
    QLabel* paper;
    QTimer* timer;
};

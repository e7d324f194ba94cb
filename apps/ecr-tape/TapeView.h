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
    // With a parentPid the view closes when that process has ended.
    explicit TapeView(const QString& path, qint64 parentPid = 0, QWidget* parent = nullptr);

    // Reads what was appended since the last look; public for the tests.
    void refresh();
    int itemCount() const { return int(items.size()); }

private:
    void redraw();
    void placeBesideCentre();

    ecrtape::TapeFollower follower;
    QList<ecrtape::TapeItem> items;
    QScrollArea* scroll;
    QLabel* paper;
    QTimer* timer;
    qint64 parentPid;
};

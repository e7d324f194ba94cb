#pragma once

#include "TapeFollower.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QRect>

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

    // Reads what was appended since the last look.
    void refresh();

protected:
    // The paper follows the view's width.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redraw();
    void showImage();
    void placeBesideCentre();
    void applyFrame(const QMargins& frame);
    void fitFrame();

    ecrtape::TapeFollower follower;
    QList<ecrtape::TapeItem> items;
    QImage image;
    QScrollArea* scroll;
    QLabel* paper;
    QTimer* timer;
    QTimer* frameTimer;
    QRect plannedFrame;
    int frameTicks = 0;
    qint64 parentPid;
};

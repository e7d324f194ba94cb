#pragma once

#include "TapeFollower.h"

#include <QMainWindow>
#include <QMargins>
#include <QRect>

class QLabel;
class QScrollArea;
class QTimer;
class TapePaper;

// The register's paper roll as it is printed: follows the tape file and
// shows every new print at the bottom, scrolled into view.
class TapeView : public QMainWindow {
    Q_OBJECT

public:
    // With a parentPid the view closes when that process has ended.
    explicit TapeView(const QString& path, qint64 parentPid = 0, QWidget* parent = nullptr);

    // Reads what was appended since the last look.
    void refresh();
    TapePaper* paperWidget() const { return paper; }

protected:
    // The paper follows the view's width; the path fits the status bar.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpStatusBar();
    void showPath();
    void showCount();
    void placeBesideCentre();
    void applyFrame(const QMargins& frame);
    void fitFrame();

    ecrtape::TapeFollower follower;
    QScrollArea* scroll;
    TapePaper* paper;
    QLabel* pathLabel;
    QLabel* countLabel;
    QTimer* timer;
    QTimer* frameTimer;
    QRect plannedFrame;
    int frameTicks = 0;
    qint64 parentPid;
};

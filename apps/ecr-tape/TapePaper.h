#pragma once

#include "TapeItem.h"
#include "TapeRenderer.h"

#include <QCache>
#include <QImage>
#include <QList>
#include <QWidget>

// The paper roll in a window, drawn as it is seen: only the items in view
// are drawn (and a few kept drawn), so that a long roll costs no more than a
// short one, and a new print adds its own rows instead of a new drawing of
// the whole roll. The roll is scaled down to the room it is given.
class TapePaper : public QWidget {
    Q_OBJECT

public:
    explicit TapePaper(QWidget* parent = nullptr);

    // Prints appended at the bottom; the oldest are let go beyond a limit.
    void append(const QList<ecrtape::TapeItem>& prints);
    void clear();
    qsizetype count() const { return items.size(); }
    // The width the roll may take; it is scaled down to it when wider.
    void setRoom(int width);
    // Rows the roll takes at the register's size, head and tail included.
    qint64 rollRows() const;
    // Blocks drawn since the paper was made (each item at most once while kept).
    int drawnBlocks() const { return drawn; }

    // The most items kept, as the emulator's own tape keeps.
    static constexpr qsizetype Limit = 100000;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    void resizeToRoll();
    const QImage* block(qsizetype index);
    qsizetype firstBlockAt(qint64 row) const;

    QList<ecrtape::TapeItem> items;
    QList<qint64> tops; // of each item's block on the roll; the head is above the first
    QList<int> heights; // of each item's block, measured once (a barcode is encoded for it)
    ecrtape::TapeRoll roll{8};
    int linePixels = 8;
    int room = 0;
    double scale = 1.0;
    QCache<qsizetype, QImage> drawnCache;
    int drawn = 0;
};

/*
 * Keeps the printed items in three parallel lists, each item with the row where its block starts
 * and its height, and paints only the blocks that cross the exposed rectangle. append measures new
 * items and stacks them below the last one; when the line grows wider or old items are dropped,
 * relayout rebuilds the roll, the rows and the cache. resizeToRoll then derives the scale that
 * paintEvent uses to turn widget pixels into roll rows, so it has to run after every change to the
 * lists or the room.
 */
#include "TapePaper.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {
// Both are negative, so they share the cache with item indexes without a clash; -1 is also what
// firstBlockAt returns for a row in the head.
constexpr qsizetype HeadIndex = -1;
constexpr qsizetype TailIndex = -2;
constexpr int CacheBytes = 32 * 1024 * 1024; // blocks kept drawn
// A widget is no taller than this; a longer roll is shown scaled down.
constexpr int MaxWidgetHeight = 16000000;

QString EmptyNote() {
    return QStringLiteral("Ничего не напечатано");
}
} // namespace

TapePaper::TapePaper(QWidget* parent)
    : QWidget(parent)
    , drawnCache(CacheBytes) {
    setObjectName(QStringLiteral("TapePaper"));
    // Qt does not clear the background for such a widget, so both branches of paintEvent must fill
    // the exposed rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resizeToRoll();
}

qint64 TapePaper::rollRows() const {
    // The tops count from the roll's start, so the head is taken off once: with a head of 40 and
    // items of 100 and 60, the tops are 40 and 140, and 140 + 60 - 40 = 160 item rows.
    const qint64 itemRows = items.isEmpty() ? 0 : tops.last() + heights.last() - roll.headHeight();
    return roll.headHeight() + itemRows + roll.tailHeight();
}

void TapePaper::append(const QList<ecrtape::TapeItem>& prints) {
    if (prints.isEmpty())
        return;
    const int wider = std::max(linePixels, ecrtape::rollLinePixels(prints));
    qint64 next = items.isEmpty() ? roll.headHeight() : tops.last() + heights.last();
    for (const ecrtape::TapeItem& print : prints) {
        items.append(print);
        tops.append(next);
        heights.append(roll.itemHeight(print));
        next += heights.last();
    }
    const bool trimmed = items.size() > Limit;
    if (trimmed) {
        // Half the limit goes at once, so that trimming stays rare: 100001 items drop 50001 and
        // leave 50000. tops is not cut here because relayout refills it from heights.
        const qsizetype dropped = items.size() - Limit / 2;
        items.remove(0, dropped);
        heights.remove(0, dropped);
    }
    if (trimmed || wider != linePixels) {
        linePixels = wider;
        relayout();
    }
    resizeToRoll();
    update();
}

void TapePaper::clear() {
    items.clear();
    tops.clear();
    heights.clear();
    linePixels = 8;
    relayout();
    resizeToRoll();
    update();
}

void TapePaper::setRoom(int width) {
    if (width == room)
        return;
    room = width;
    resizeToRoll();
    update();
}

// A new paper width or a new first item: every block moves.
void TapePaper::relayout() {
    // The new roll comes first, as headHeight below is read from it. The cache goes too: its
    // images have the old width or belong to shifted indexes.
    roll = ecrtape::TapeRoll(linePixels);
    drawnCache.clear();
    tops.clear();
    qint64 next = roll.headHeight();
    for (const int height : heights) {
        tops.append(next);
        next += height;
    }
}

void TapePaper::resizeToRoll() {
    if (items.isEmpty()) {
        // Room for the note that nothing was printed, not an empty roll.
        const QFontMetrics metrics = fontMetrics();
        setFixedSize(std::max(room, metrics.horizontalAdvance(EmptyNote()) + 32),
                     3 * metrics.height());
        return;
    }
    const qint64 rows = rollRows();
    scale = room > 0 && room < roll.width() ? double(room) / roll.width() : 1.0;
    scale = std::min(scale, double(MaxWidgetHeight) / double(rows));
    setFixedSize(std::max(1, int(roll.width() * scale)), std::max(1, int(rows * scale)));
}

// The index of the block whose rows hold row; the head is HeadIndex.
qsizetype TapePaper::firstBlockAt(qint64 row) const {
    // With tops 40 and 140, row 139 gives 0, row 140 gives 1 and row 10 gives -1.
    const auto after = std::upper_bound(tops.begin(), tops.end(), row);
    return (after - tops.begin()) - 1;
}

const QImage* TapePaper::block(qsizetype index) {
    if (QImage* kept = drawnCache.object(index))
        return kept;
    QImage image = index == HeadIndex   ? roll.drawHead()
                   : index == TailIndex ? roll.drawTail()
                                        : roll.drawItem(items[index]);
    if (image.isNull())
        return nullptr;
    ++drawn;
    // QCache refuses and deletes an image that costs more than its whole capacity; the cap lets an
    // oversized block in, at the price of the others.
    const auto bytes = int(std::min<qint64>(image.sizeInBytes(), CacheBytes));
    auto* kept = new QImage(std::move(image));
    // The cache owns the image, and a later insert may delete it, so a caller draws it before
    // asking for another block.
    return drawnCache.insert(index, kept, bytes) ? kept : nullptr;
}

void TapePaper::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (items.isEmpty()) {
        painter.fillRect(event->rect(), palette().window());
        painter.drawText(rect(), Qt::AlignCenter, EmptyNote());
        return;
    }
    painter.fillRect(event->rect(), QColor(0xc8, 0xc8, 0xc8));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    painter.scale(scale, scale);
    const qint64 firstRow = qint64(event->rect().top() / scale);
    const qint64 lastRow = qint64((event->rect().bottom() + 1) / scale) + 1;
    const qint64 tailTop = rollRows() - roll.tailHeight();
    if (firstRow < roll.headHeight()) {
        if (const QImage* head = block(HeadIndex))
            painter.drawImage(QPointF(0, 0), *head);
    }
    for (qsizetype i = std::max<qsizetype>(0, firstBlockAt(firstRow));
         i < items.size() && tops[i] <= lastRow; ++i) {
        if (const QImage* image = block(i))
            painter.drawImage(QPointF(0, double(tops[i])), *image);
    }
    if (lastRow >= tailTop) {
        if (const QImage* tail = block(TailIndex))
            painter.drawImage(QPointF(0, double(tailTop)), *tail);
    }
}

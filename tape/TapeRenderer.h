#pragma once

#include "TapeItem.h"

#include <QImage>
#include <QList>
#include <QRect>

namespace ecrtape {

// How the tape looks: white paper of the register's line width on a grey
// table, a margin of paper either side of the printed line.
struct TapeLook {
    int paperMargin = 16; // paper beyond the printed line, each side
    int tableMargin = 24; // table around the paper
    int itemSpacing = 4;  // between a picture or barcode and what is around it
};

// One item drawn on its strip of paper, in 8-bit grey: linePixels wide,
// white, the printed dots black. A barcode the register could not have
// printed shows its error. Null for a cut, or when memory runs out.
QImage renderItem(const TapeItem& item, const TapeLook& look = {});

// The roll as a column of blocks from top to bottom: a head (table and the
// first paper margin), one block for each item (a cut: the torn ends of two
// pieces and the table between), and a tail. Each block is drawn on its own,
// full width, so that a roll of any length is drawn one block at a time.
class TapeRoll {
public:
    // A roll for paper of linePixels (the widest of its items).
    explicit TapeRoll(int linePixels, const TapeLook& look = {});

    int width() const;
    int headHeight() const { return look.tableMargin + look.paperMargin; }
    int tailHeight() const { return headHeight(); }
    // The rows the item takes on the roll (a barcode is encoded to know).
    int itemHeight(const TapeItem& item) const;

    // Blocks in 8-bit grey; null when memory runs out.
    QImage drawHead() const;
    QImage drawTail() const;
    QImage drawItem(const TapeItem& item) const;

    // Where the item's printed line is in its block (a cut: the gap).
    QRect printedRect(const TapeItem& item, int blockHeight) const;

private:
    QImage blank(int height) const;

    int linePixels;
    TapeLook look;
};

// The widest paper of the items, at least the narrowest a roll can be.
int rollLinePixels(const QList<TapeItem>& items);

// The whole tape in one image, items from top to bottom; rects, when given,
// receives each item's printed line in the image. Null when the image would
// be beyond what memory holds; a long roll is drawn block by block instead.
QImage renderTape(const QList<TapeItem>& items, const TapeLook& look = {},
                  QList<QRect>* rects = nullptr);

} // namespace ecrtape

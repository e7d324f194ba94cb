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

// One item drawn on its strip of paper: linePixels wide, white, the printed
// dots black. A barcode the register could not have printed shows its error.
QImage renderItem(const TapeItem& item, const TapeLook& look = {});

// The whole tape, items from top to bottom; rects, when given, receives each
// item's printed line in the image.
QImage renderTape(const QList<TapeItem>& items, const TapeLook& look = {},
                  QList<QRect>* rects = nullptr);

} // namespace ecrtape

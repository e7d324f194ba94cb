#pragma once

// The receipt tape of the emulated register: every printed item, whole, kept
// in memory (the last 100000 at most, older halves dropped) and, when a file
// is given, appended to it as JSON Lines, one item a line, each print in one
// write.

#include "TapeItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ecremu {

// One printed item and the text lines the test interface shows for it (a
// picture's marker and sketch, a barcode's marker).
struct TapePrint {
    ecrtape::TapeItem item;
    QStringList lines;
};

class VirtualTape {
public:
    static constexpr qsizetype limit = 100000;

    explicit VirtualTape(QString filePath = {});

    // Prints the items; false with a reason when the tape file cannot be
    // written, and then nothing is printed.
    bool print(const QList<TapePrint>& prints, QString& error);
    const QStringList& lines() const { return printed; }
    const QList<ecrtape::TapeItem>& items() const { return kept; }

private:
    QString path;
    QStringList printed;
    QList<ecrtape::TapeItem> kept;
};

// Text lines as printed: a line wider than the paper wraps into more items.
QList<TapePrint> textPrints(const QStringList& lines, int lineChars, int linePixels);

} // namespace ecremu

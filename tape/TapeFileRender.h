#pragma once

#include "PngRowWriter.h"
#include "TapeRenderer.h"

#include <QString>
#include <QStringList>

namespace ecrtape {

struct FileRenderOptions {
    qint64 last = -1; // draw only the last this many items; -1 all
    int maxPageRows = MaxPngRows;
    TapeLook look;
};

struct FileRenderResult {
    bool ok = false;
    QString error;     // why it failed, in the user's words
    QStringList pages; // the files written
    qint64 items = 0;  // items drawn
    int skipped = 0;   // lines that were not items
};

// Draws the tape file at path into the PNG out, block by block, so that
// memory does not grow with the roll. A roll taller than one PNG may be is
// written as pages, out's name with -1, -2, ... before its suffix, each
// ending between items. Every page goes to a temporary file beside it first,
// renamed over its name only when all pages are complete: a failure leaves
// what was there before.
FileRenderResult renderTapeFile(const QString& path, const QString& out,
                                const FileRenderOptions& options = {});

} // namespace ecrtape

#pragma once

#include "TapeItem.h"
#include "TapeReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ecrtape {

// Follows a tape file as the register appends to it: each poll returns the
// items whose lines are complete since the last poll; a line still being
// written waits for its line feed. Only a regular file is read. A file that became shorter (a new
// tape) is read again from its start, and reset() says so.
class TapeFollower {
public:
    explicit TapeFollower(QString path);

    // The new items; empty when the file does not exist (yet).
    QList<TapeItem> poll();
    // True once after the file was found shorter than what was read.
    bool takeReset();
    const QString& path() const { return file; }

private:
    QString file;
    qint64 offset = 0;
    LineSplitter lines;
    bool wasReset = false;
};

} // namespace ecrtape

#pragma once

#include "TapeItem.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <optional>

namespace ecrtape {

// Cuts bytes, as they arrive, into lines ending in a line feed, a carriage
// return or both. A line longer than any item can be is dropped as it comes,
// never held whole, and counted.
class LineSplitter {
public:
    // A picture as wide as the widest paper and as tall as the array holds,
    // in Base64, with room for its other fields.
    static constexpr qsizetype MaxLine = 4 * MaxLinePixels / 8 * MaxPictureHeight / 3 + 4096;

    // The lines completed by bytes, in order.
    QList<QByteArray> feed(const char* bytes, qsizetype size);
    // The last line, which had no end, if any.
    std::optional<QByteArray> finish();
    // Lines dropped as too long.
    int overlong() const { return dropped; }
    void clear();

private:
    QByteArray pending;
    bool discarding = false;
    int dropped = 0;
};

// The reason of a failed file call (errno), in the user's words.
QString systemReason(int error);

// Opens path for reading if it is a regular file, without ever waiting on a
// FIFO or device; false with the reason otherwise.
bool openRegularFile(QFile& file, const QString& path, QString& error);

// Reads a finished tape file item by item, holding one piece of it at a
// time: memory does not grow with the file. A last line without its line
// feed is read as well.
class TapeReader {
public:
    bool open(const QString& path, QString& error);
    // Reads no further than this many bytes from the start (what an earlier
    // pass saw of a file the register may still be appending to).
    void setLimit(qint64 bytes) { limit = bytes; }
    // The next item; nullopt at the end, or when reading failed (error()).
    std::optional<TapeItem> next();
    // Lines that were not items, and lines too long to be one.
    int skipped() const { return bad + lines.overlong(); }
    const QString& error() const { return failure; }
    qint64 bytesRead() const { return consumed; }

private:
    bool fill();

    QFile file;
    LineSplitter lines;
    QList<QByteArray> ready;
    qsizetype nextReady = 0;
    qint64 consumed = 0;
    qint64 limit = -1;
    bool atEnd = false;
    int bad = 0;
    QString failure;
};

} // namespace ecrtape

/*
 * Each poll compares the file's size with the offset already read, takes at most one chunk from
 * there and parses the lines it completes, while an unfinished one stays in the splitter.
 */
#include "TapeFollower.h"

#include <QFile>
#include <QFileInfo>

namespace ecrtape {

namespace {
// What one poll reads at most, so that a huge file is taken in pieces.
constexpr qint64 MaxRead = 16 * 1024 * 1024;
} // namespace

TapeFollower::TapeFollower(QString path)
    : file(std::move(path)) {}

QList<TapeItem> TapeFollower::poll() {
    const QFileInfo info(file);
    if (!info.isFile())
        return {};
    if (info.size() < offset) {
        offset = 0;
        // The held part of a line belongs to the old contents and would otherwise be joined to the
        // new first line.
        lines.clear();
        wasReset = true;
    }
    QFile in;
    QString error;
    if (info.size() == offset || !openRegularFile(in, file, error) || !in.seek(offset))
        return {};
    const QByteArray chunk = in.read(MaxRead);
    offset += chunk.size();
    QList<TapeItem> items;
    for (const QByteArray& line : lines.feed(chunk.constData(), chunk.size())) {
        if (std::optional<TapeItem> item = fromJsonLine(line.trimmed()))
            items.append(*item);
    }
    return items;
}

bool TapeFollower::takeReset() {
    return std::exchange(wasReset, false);
}

} // namespace ecrtape

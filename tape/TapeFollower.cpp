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
        pending.clear();
        wasReset = true;
    }
    QFile in(file);
    if (info.size() == offset || !in.open(QIODevice::ReadOnly) || !in.seek(offset))
        return {};
    const QByteArray chunk = in.read(MaxRead);
    offset += chunk.size();
    pending += chunk;
    const qsizetype lastFeed = pending.lastIndexOf('\n');
    if (lastFeed < 0)
        return {};
    const QByteArray complete = pending.left(lastFeed + 1);
    pending.remove(0, lastFeed + 1);
    return parseTape(complete);
}

bool TapeFollower::takeReset() {
    return std::exchange(wasReset, false);
}

} // namespace ecrtape

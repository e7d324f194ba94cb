/*
 * Stores printed items in memory and, if a path is set, appends them to a file first, so that a
 * failed write leaves the memory lists untouched. textPrints() turns plain text into items ready
 * for print().
 */
#include "VirtualTape.h"

#include "FileAccess.h"

#include <algorithm>

namespace ecremu {

namespace {

// A long-running host must not grow the tape without end.
template <class List> void bound(List& list, qsizetype limit) {
    // Cuts to half the limit, so that removal is rare: with a limit of 100000, entry 100001 drops
    // the oldest 50001.
    if (list.size() > limit)
        list.remove(0, list.size() - limit / 2);
}

} // namespace

VirtualTape::VirtualTape(QString filePath)
    : path(std::move(filePath)) {}

bool VirtualTape::print(const QList<TapePrint>& prints, QString& error) {
    if (prints.isEmpty())
        return true;
    if (!path.isEmpty()) {
        QByteArray lines;
        for (const TapePrint& print : prints)
            lines += ecrtape::toJsonLine(print.item);
        if (!appendToFile(path, lines, error))
            return false;
    }
    for (const TapePrint& print : prints) {
        printed.append(print.lines);
        kept.append(print.item);
    }
    bound(printed, limit);
    bound(kept, limit);
    return true;
}

QList<TapePrint> textPrints(const QStringList& lines, int lineChars, int linePixels) {
    const int width = std::max(1, lineChars);
    QList<TapePrint> prints;
    const auto add = [&](const QString& text) {
        ecrtape::TapeItem item;
        item.lineChars = width;
        item.linePixels = linePixels;
        item.text = text;
        prints.append({item, {text}});
    };
    for (const QString& line : lines) {
        // An empty line still gets an item, since the loop below adds none for it.
        if (line.isEmpty())
            add(line);
        for (qsizetype start = 0; start < line.size(); start += width)
            add(line.mid(start, width));
    }
    return prints;
}

} // namespace ecremu

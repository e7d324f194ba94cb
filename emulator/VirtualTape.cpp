#include "VirtualTape.h"

#include "FileAccess.h"

#include <algorithm>

namespace ecremu {

VirtualTape::VirtualTape(QString filePath)
    : path(std::move(filePath)) {}

bool VirtualTape::print(const QStringList& lines, int charLineLength, QString& error) {
    const int width = std::max(1, charLineLength);
    QStringList wrapped;
    for (const QString& line : lines) {
        if (line.isEmpty())
            wrapped.append(line);
        for (qsizetype start = 0; start < line.size(); start += width)
            wrapped.append(line.mid(start, width));
    }
    if (wrapped.isEmpty())
        return true;
    if (!path.isEmpty() &&
        !appendToFile(path, (wrapped.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error))
        return false;
    printed.append(wrapped);
    // A long-running host must not grow the tape without end.
    if (printed.size() > lineLimit)
        printed.remove(0, printed.size() - lineLimit / 2);
    return true;
}

} // namespace ecremu

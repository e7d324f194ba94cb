#include "VirtualTape.h"

#include <QFile>

#include <cstdio>

namespace ecremu {

VirtualTape::VirtualTape(QString filePath)
    : path(std::move(filePath)) {}

void VirtualTape::print(const QStringList& lines, int charLineLength) {
    const int width = std::max(1, charLineLength);
    QStringList wrapped;
    for (const QString& line : lines) {
        if (line.isEmpty())
            wrapped.append(line);
        for (qsizetype start = 0; start < line.size(); start += width)
            wrapped.append(line.mid(start, width));
    }
    printed.append(wrapped);
    if (path.isEmpty() || wrapped.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "ecremu: cannot append to the tape file %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return;
    }
    file.write((wrapped.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

} // namespace ecremu

#pragma once

// The receipt tape of the emulated register: what was printed, one line an
// entry, kept in memory and, when a file is given, appended to it as UTF-8
// text.

#include <QString>
#include <QStringList>

namespace ecremu {

class VirtualTape {
public:
    explicit VirtualTape(QString filePath = {});

    // Prints the lines; a text line wider than the paper wraps.
    void print(const QStringList& lines, int charLineLength);
    const QStringList& lines() const { return printed; }

private:
    QString path;
    QStringList printed;
};

} // namespace ecremu

#pragma once

// The receipt tape of the emulated register: what was printed, one line an
// entry, kept in memory (the last 100000 lines at most, older halves dropped)
// and, when a file is given, appended to it as UTF-8 text.

#include <QString>
#include <QStringList>

namespace ecremu {

class VirtualTape {
public:
    static constexpr qsizetype lineLimit = 100000;

    explicit VirtualTape(QString filePath = {});

    // Prints the lines; a text line wider than the paper wraps. False with a
    // reason when the tape file cannot be written: then nothing is printed.
    bool print(const QStringList& lines, int charLineLength, QString& error);
    const QStringList& lines() const { return printed; }

private:
    QString path;
    QStringList printed;
};

} // namespace ecremu

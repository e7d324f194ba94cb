#pragma once

// The emulated register's state file: JSON with a "version", the model, the
// settings by purpose and table field, and the picture and barcode arrays.
// A driver holds its state file for its whole life (a register is one device
// on one port): a second driver on the same file is refused. The file is
// written whole and atomically, readable and writable by its owner only (it
// holds the register's passwords), so a crash never leaves half a file.

#include "FileAccess.h"

#include <QString>

namespace ecremu {

class EmulatorState;

class StateFile {
public:
    // The largest file read; a register's whole state is far smaller.
    static constexpr qint64 maxBytes = 8 * 1024 * 1024;

    // Takes the file for this driver; throws std::runtime_error naming it when
    // another driver has it, it is not a regular file, or its folder is
    // missing. A file that does not exist yet is made by the first store.
    explicit StateFile(const QString& path);

    // Loads the file into state when it exists; throws std::runtime_error
    // naming the file and the entry when it cannot be read, is too large, is
    // not JSON, has a wrong shape or holds what the register could not (a
    // value outside its limits, a barcode it would refuse, a picture wider
    // than the print line, arrays beyond their capacity).
    void load(EmulatorState& state) const;
    // Writes the state; false with a reason when the file cannot be written.
    bool save(const EmulatorState& state, QString& error) const;

private:
    QString path;   // as given, for messages
    QString target; // where it is written: symbolic links resolved
    FileLock lock;
    // The file itself, so that a second name of it (a hard link) is refused
    // as the same register; mutable: a store moves it to the new file.
    mutable FileHold held;
};

} // namespace ecremu

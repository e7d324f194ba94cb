#pragma once

// The emulated register's state file: JSON with a "version", the model, the
// settings by purpose and table field, and the picture and barcode arrays.
// Written whole and atomically (QSaveFile), so a crash never leaves half a
// file.

#include <QString>

namespace ecremu {

class EmulatorState;

// Loads the file into state when it exists; throws std::runtime_error naming
// the file and the entry when it cannot be read, is not JSON, has a wrong
// shape or holds what the register could not (a value outside its limits, a
// picture wider than the print line, arrays beyond their capacity).
void loadStateFile(const QString& path, EmulatorState& state);
// Writes the state; false with a reason when the file cannot be written.
bool saveStateFile(const QString& path, const EmulatorState& state, QString& error);

} // namespace ecremu

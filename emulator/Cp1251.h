#pragma once

// The register's character set, Windows-1251. The emulator keeps texts as
// QString; it needs the bytes only to check what a register can store and to
// read the numbers packed into header line markers.

#include <QString>

namespace ecremu {

// The Windows-1251 byte of a character; false when the set lacks it.
bool toCp1251(QChar character, unsigned char& byte);
// True when every character of the text exists in Windows-1251.
bool isCp1251Text(const QString& text);

} // namespace ecremu

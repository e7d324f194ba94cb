#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace ecr {

// The register's character set, Windows-1251: texts are QString inside and
// become these bytes only where the register or a file needs bytes.

// The character whose Windows-1251 code is code (0..255). The one code the
// code page leaves unassigned (152) is the control character U+0098, so that
// every byte reads back as itself.
QChar ansiChar(unsigned char code);

// The Windows-1251 code of ch, or -1 when the code page has no such character.
int ansiCode(QChar ch);

// The Windows-1251 bytes of text, one byte per character: characters outside
// the code page become '?' (one for a character written as a surrogate pair),
// embedded NUL characters are kept.
QByteArray WideToAnsi(const QString& text);
// Appends the Windows-1251 bytes of text to bytes and returns -1; or, at the
// first character the code page lacks, returns its index in text, bytes then
// ending with the bytes of the characters before it.
qsizetype AppendAnsi(QByteArray& bytes, QStringView text);
// The inverse of WideToAnsi, for reading Windows-1251 text back (the import
// of the settings exchange file).
QString ansiToWide(const QByteArray& bytes);

} // namespace ecr

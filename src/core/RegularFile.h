#pragma once

#include <QByteArray>
#include <QString>

namespace ecr {

// Files the user names: read only when they are regular files of a bounded
// size, written whole or not at all. Nothing here waits on a FIFO, reads a
// device, or leaves a half-written file behind.

// A file name as messages show it: native separators, control characters
// escaped (\n, \t, \xHH), so that no byte of a name reaches a terminal raw.
QString shownFileName(const QString& path);
// A text as messages show it: control characters escaped as in shownFileName.
QString printableText(const QString& text);

// The reason of a failed system call (errno), in the user interface's language.
QString systemErrorText(int error);

// Reads path, which must be a regular file of at most maxBytes; looked at
// before it is opened and opened without waiting. Raises EcrError naming the
// file and the reason otherwise.
QByteArray readRegularFile(const QString& path, qint64 maxBytes);

// Raises EcrError naming the file unless path can be replaced by a write: a
// regular file the user may write, or a new name in an existing folder the
// user may write. A FIFO, a device, a folder, a file another program holds
// locked (a register's state file or its lock) are refused.
void checkReplaceableFile(const QString& path);

// Replaces path's content whole: the bytes go to a temporary file in the same
// folder (readable and writable by its owner only), which is flushed to disk
// and renamed over path (a symbolic link there is replaced, not followed). On
// any failure path is left as it was and EcrError
// names the file and the reason ("нет места на диске" for a full disk).
void replaceFileWhole(const QString& path, const QByteArray& bytes);

} // namespace ecr

#pragma once

// The emulator's files on disk: the state file, its lock, picture files and
// the tape. Each call answers at once: nothing here opens a FIFO or a device
// in a way that waits, reads more than its limit, or follows a stranger's
// link when it creates a file.

#include <QByteArray>
#include <QString>

namespace ecremu {

// What a look at a file or a read of it found; but for Read and Missing the
// call also gives a reason (English).
enum class FileRead { Read, Missing, NotRegular, TooLarge, Failed };

// Looks at path without opening it: Read when a regular file is there.
FileRead lookAtFile(const QString& path, QString& error);

// Reads a regular file of at most maxBytes.
FileRead readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error);

class FileHold;

// Replaces path's content whole: writes "<path>.tmp" (readable and writable by
// its owner only; one a killed store left behind is removed first), flushes
// it to disk and renames it over path. False with a reason, path untouched.
// With a hold, the new file is locked before it takes path's place and the
// hold moves to it, so that no moment passes with the file unheld.
bool replaceFile(const QString& path, const QByteArray& bytes, QString& error,
                 FileHold* hold = nullptr);

// Appends to path, created when missing. A FIFO without a reader fails at
// once instead of waiting for one.
bool appendToFile(const QString& path, const QByteArray& bytes, QString& error);

// An advisory lock held on "<path>.lock" for the object's life, by this
// process only; the kernel releases it when the process dies, and the lock
// file is removed when it is released.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum Result { Locked, Busy, Failed };
    Result lock(const QString& path, QString& error);

private:
    QByteArray lockName;
    int descriptor = -1;
};

// An advisory lock on a file itself, whatever name (hard link) it is opened
// by; released when the object goes or the process dies.
class FileHold {
public:
    FileHold() = default;
    ~FileHold();
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;

    // Locked also when path does not exist (nothing to hold yet).
    FileLock::Result hold(const QString& path, QString& error);
    // Takes over fd, which this process holds locked, in place of the file held.
    void adopt(int fd);

private:
    int descriptor = -1;
};

} // namespace ecremu

#include "FileAccess.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ecremu {

namespace {

QString systemError() {
    return qt_error_string(errno);
}

// Closes a descriptor on every way out of a scope.
struct Descriptor {
    explicit Descriptor(int fd)
        : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

QString notRegular(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder, not a regular file");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("it is a FIFO, not a regular file");
    return QStringLiteral("it is a device or another special file, not a regular file");
}

} // namespace

FileRead lookAtFile(const QString& path, QString& error) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT)
            return FileRead::Missing;
        error = systemError();
        return FileRead::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        error = notRegular(status);
        return FileRead::NotRegular;
    }
    return FileRead::Read;
}

FileRead readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error) {
    // Looked at before opening: opening a device may act on it.
    if (const FileRead look = lookAtFile(path, error); look != FileRead::Read)
        return look;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // O_NONBLOCK: a FIFO put in the file's place since the look opens at once.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
        error = systemError();
        return FileRead::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        error = notRegular(status);
        return FileRead::NotRegular;
    }
    const auto tooLarge = [&] {
        error = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
        return FileRead::TooLarge;
    };
    if (status.st_size > maxBytes)
        return tooLarge();
    // The file may grow while it is read: at most one byte past the limit.
    bytes.resize(qsizetype(status.st_size) + 1);
    qint64 filled = 0;
    for (;;) {
        const ssize_t got =
            ::read(file.fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = systemError();
            return FileRead::Failed;
        }
        if (got == 0)
            break;
        filled += got;
        if (filled > maxBytes)
            return tooLarge();
        if (filled == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, 2 * filled)));
    }
    bytes.truncate(qsizetype(filled));
    return FileRead::Read;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString& error, FileHold* hold) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = name + ".tmp";
    // Only the holder of the lock writes here: whatever is there was left by
    // a store that did not finish.
    if (::unlink(temporary.constData()) != 0 && errno != ENOENT) {
        error = systemError();
        return false;
    }
    bool written = false;
    {
        Descriptor file(::open(temporary.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        written = file.fd >= 0 && writeAll(file.fd, bytes) && ::fsync(file.fd) == 0 &&
                  (!hold || ::flock(file.fd, LOCK_EX | LOCK_NB) == 0);
        if (!written)
            error = systemError();
        if (written && ::rename(temporary.constData(), name.constData()) != 0) {
            error = systemError();
            written = false;
        }
        if (written && hold)
            hold->adopt(std::exchange(file.fd, -1));
    }
    if (!written)
        ::unlink(temporary.constData());
    return written;
}

bool appendToFile(const QString& path, const QByteArray& bytes, QString& error) {
    const Descriptor file(::open(QFile::encodeName(path).constData(),
                                 O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    // Opened, the file is written as any other: a terminal or a pipe with a
    // reader takes the lines at its own pace.
    const bool ok = file.fd >= 0 &&
                    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK) == 0 &&
                    writeAll(file.fd, bytes);
    if (!ok)
        error = systemError();
    return ok;
}

FileLock::~FileLock() {
    if (descriptor < 0)
        return;
    // Removed only while it is still ours: someone may have removed the folder
    // and a later driver made a new lock file in a new one.
    struct stat held {};
    struct stat onDisk {};
    if (::fstat(descriptor, &held) == 0 && ::stat(lockName.constData(), &onDisk) == 0 &&
        held.st_dev == onDisk.st_dev && held.st_ino == onDisk.st_ino)
        ::unlink(lockName.constData());
    ::close(descriptor);
}

FileLock::Result FileLock::lock(const QString& path, QString& error) {
    lockName = QFile::encodeName(path) + ".lock";
    for (;;) {
        const int fd = ::open(lockName.constData(),
                              O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = QStringLiteral("its lock file %1 cannot be made: %2")
                        .arg(QFile::decodeName(lockName), systemError());
            return Failed;
        }
        Descriptor file(fd);
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            error = QStringLiteral("its lock file %1 is not a regular file")
                        .arg(QFile::decodeName(lockName));
            return Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return Busy;
            error = QStringLiteral("its lock file %1 cannot be locked: %2")
                        .arg(QFile::decodeName(lockName), systemError());
            return Failed;
        }
        // The holder before us removes the file as it lets go; a lock on a
        // removed file guards nothing, so lock the one now in its place.
        struct stat onDisk {};
        if (::stat(lockName.constData(), &onDisk) == 0 && onDisk.st_dev == held.st_dev &&
            onDisk.st_ino == held.st_ino) {
            descriptor = std::exchange(file.fd, -1);
            return Locked;
        }
    }
}

FileHold::~FileHold() {
    if (descriptor >= 0)
        ::close(descriptor);
}

FileLock::Result FileHold::hold(const QString& path, QString& error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return FileLock::Locked;
        error = systemError();
        return FileLock::Failed;
    }
    Descriptor file(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return FileLock::Busy;
        error = QStringLiteral("it cannot be locked: %1").arg(systemError());
        return FileLock::Failed;
    }
    adopt(std::exchange(file.fd, -1));
    return FileLock::Locked;
}

void FileHold::adopt(int fd) {
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = fd;
}

} // namespace ecremu

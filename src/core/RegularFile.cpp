/*
 * Reads and replaces files through POSIX calls; reasonOf turns errno into message text and refuse
 * throws it. Reading checks the path, opens it, checks the opened file again and then reads under
 * a byte limit. Replacing starts with checkReplaceableFile, then fills a temporary file beside the
 * target, flushes it and renames it, so the target name stands for either the old content or the
 * new. errno has to be picked up before a later call, such as a close in a destructor, can
 * overwrite it.
 */
#include "core/RegularFile.h"

#include "core/EcrError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ecr {

namespace {

// Closes a descriptor on every way out of a scope.
struct Descriptor {
    // Takes ownership of fd. A negative value, as a failed open returns, is allowed and is not
    // closed.
    explicit Descriptor(int fd)
        : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    // Two copies would close the same number twice, and the second close could hit a descriptor
    // opened in between.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// The reason of a failed system call, in the language of the user interface.
QString reasonOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("нет места на диске");
    case EFBIG:
        return QStringLiteral("файл больше, чем позволено записать");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет доступа");
    case EROFS:
        return QStringLiteral("диск только для чтения");
    case ENOENT:
        return QStringLiteral("файл или папка не найдены");
    case ENOTDIR:
        return QStringLiteral("часть пути не является папкой");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ELOOP:
        return QStringLiteral("слишком много символических ссылок");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя");
    default:
        return QStringLiteral("системная ошибка %1 (%2)").arg(error).arg(qt_error_string(error));
    }
}

[[noreturn]] void refuse(const QString& what, const QString& path, const QString& reason) {
    // The three texts go into one arg call, which substitutes in a single pass: a "%3" inside a
    // file name stays as it is.
    throw EcrError(QStringLiteral("%1 \"%2\": %3").arg(what, shownFileName(path), reason));
}

// Call this only after S_ISREG has failed, since whatever is not a folder, a FIFO or a socket is
// reported as a device.
QString notRegular(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("это канал (FIFO), а не обычный файл");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("это сокет, а не обычный файл");
    return QStringLiteral("это устройство, а не обычный файл");
}

// On false, errno holds the reason, and the file may already hold part of the bytes.
bool writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    // write may take fewer bytes than offered: if 4096 of 10000 are taken, data moves on by 4096
    // and the next turn offers the remaining 5904.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // A zero result sets no errno, so a reason is supplied here; without it the caller would
        // report a stale one.
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// True when another open description of the file holds a lock on it: a
// program works with it (the emulator holds its state file and lock so).
bool lockedByAnother(const QByteArray& name) {
    // A file that cannot be opened for reading counts as not locked. The lock test needs this
    // separate open, because flock locks belong to an open description.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0)
        return false;
    // LOCK_NB answers EWOULDBLOCK at once where waiting would otherwise begin; other flock errors
    // count as not locked. The comparison is made before the destructor's close can change errno.
    if (::flock(file.fd, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(file.fd, LOCK_UN);
    return false;
}

void appendEscaped(QString& out, QChar c) {
    switch (c.unicode()) {
    case '\n':
        out += QStringLiteral("\\n");
        return;
    case '\r':
        out += QStringLiteral("\\r");
        return;
    case '\t':
        out += QStringLiteral("\\t");
        return;
    default:
        break;
    }
    const char16_t code = c.unicode();
    // Covers the ASCII controls, DEL, the C1 controls and the Unicode line and paragraph
    // separators. Two digits are a minimum width: code 27 gives \x1b, 0x2028 gives \x2028. A
    // backslash passes unchanged, so the result is for display and cannot be reliably turned back.
    if (code < 32 || code == 127 || (code >= 0x80 && code < 0xA0) || code == 0x2028 ||
        code == 0x2029)
        out += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
    else
        out += c;
}

} // namespace

QString systemErrorText(int error) {
    return reasonOf(error);
}

QString printableText(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        appendEscaped(result, c);
    return result;
}

QString shownFileName(const QString& path) {
    return printableText(QDir::toNativeSeparators(path));
}

QByteArray readRegularFile(const QString& path, qint64 maxBytes) {
    const QString what = QStringLiteral("Не удалось прочитать файл");
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Looked at before opening: opening a device may act on it.
    if (::stat(name.constData(), &status) != 0)
        refuse(what, path, reasonOf(errno));
    if (!S_ISREG(status.st_mode))
        refuse(what, path, notRegular(status));
    // O_NONBLOCK: a FIFO put in the file's place since the look opens at once.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // fstat describes the file actually opened, so the type and size used from here on hold even
    // if the name was given to another file after stat.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0)
        refuse(what, path, reasonOf(errno));
    if (!S_ISREG(status.st_mode))
        refuse(what, path, notRegular(status));
    const auto tooLarge = [&] {
        refuse(what, path,
               QStringLiteral("он больше %1 байт; файл настроек ККТ намного меньше").arg(maxBytes));
    };
    // The limit is inclusive, and a file already over it is refused before a buffer of its size is
    // allocated.
    if (status.st_size > maxBytes)
        tooLarge();
    // The file may grow while it is read: at most one byte past the limit.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    // The buffer's spare byte lets an unchanged file finish without growing: for 100 bytes the
    // buffer has 101, the first read can fill 100 and the next one finds the end.
    qint64 filled = 0;
    for (;;) {
        const ssize_t got =
            ::read(file.fd, bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refuse(what, path, reasonOf(errno));
        if (got == 0)
            break;
        filled += got;
        if (filled > maxBytes)
            tooLarge();
        // A full buffer must grow, or the next read would ask for zero bytes and its 0 would look
        // like the end of the file. Here filled is at most maxBytes, so the new size is larger:
        // with a limit of 150 and 101 bytes filled it becomes min(151, 202) = 151.
        if (filled == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, 2 * filled)));
    }
    bytes.truncate(qsizetype(filled));
    return bytes;
}

void checkReplaceableFile(const QString& path) {
    const QString what = QStringLiteral("Не удалось записать файл");
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat and access follow symbolic links, so these checks concern the file a link points to. A
    // link to nothing gives ENOENT and is treated as a new name.
    if (::stat(name.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            refuse(what, path, notRegular(status));
        // Renaming over a file needs rights on the folder only, so without this check a read-only
        // file would be replaced.
        if (::access(name.constData(), W_OK) != 0)
            refuse(what, path, QStringLiteral("файл только для чтения или нет доступа"));
        // Comes after the type check, since it opens the file.
        if (lockedByAnother(name))
            refuse(what, path,
                   QStringLiteral("файл занят другой программой (например, это файл состояния "
                                  "ККТ, с которой идёт работа)"));
    } else if (errno != ENOENT) {
        refuse(what, path, reasonOf(errno));
    }
    const QFileInfo info(path);
    // An empty path or one ending in a slash has no file name to create.
    if (info.fileName().isEmpty())
        refuse(what, path, QStringLiteral("не указано имя файла"));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    // Creating the temporary file and renaming it need both write and search permission on the
    // folder.
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        refuse(
            what, path,
            errno == ENOENT
                ? QStringLiteral("папка %1 не существует").arg(shownFileName(info.absolutePath()))
                : QStringLiteral("нет доступа к папке %1").arg(shownFileName(info.absolutePath())));
}

void replaceFileWhole(const QString& path, const QByteArray& bytes) {
    checkReplaceableFile(path);
    const QString what = QStringLiteral("Не удалось записать файл");
    // A symbolic link at path is replaced by the file, as a new file would be.
    const QString target = QFileInfo(path).absoluteFilePath();
    // The same folder keeps the rename within one file system, where it can replace the target in
    // one step. For "/data/a.ini" the template is "/data/.a.ini.XXXXXX"; mkostemp writes the real
    // name into this array, which rename and unlink then use.
    QByteArray temporary =
        QFile::encodeName(QFileInfo(target).absolutePath() + u'/' + u'.' +
                          QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        refuse(what, path, reasonOf(errno));
    // Keeps the first failure, because the close and unlink that follow may change errno.
    int error = 0;
    {
        // Closes the file if a step below fails. On success the explicit close takes the number
        // out and leaves -1, so it is not closed twice.
        Descriptor file(fd);
        // The steps stop at the first failure. The flush has to precede the rename, or a crash
        // could leave the target's name on incomplete content.
        if (::fchmod(fd, 0600) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
            error = errno;
        // close() can report a write that only now failed (NFS, quotas).
        if (error == 0 && ::close(std::exchange(file.fd, -1)) != 0)
            error = errno;
    }
    if (error == 0 && ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        refuse(what, path, reasonOf(error));
    }
    // The rename itself is on disk once the folder is.
    const Descriptor folder(::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new content is already in place by now, so a folder that cannot be opened or flushed is
    // not reported as a failure.
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

} // namespace ecr

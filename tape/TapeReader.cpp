/*
 * Reads a tape file chunk by chunk and hands out its items one at a time. next takes lines from
 * ready, and when they run out fill reads another chunk through the LineSplitter, which keeps an
 * unfinished line in pending until its end arrives. At the end of the file, or at the limit,
 * finish releases a last line that has no end.
 */
#include "TapeReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace ecrtape {

namespace {
constexpr qint64 ChunkSize = 1024 * 1024;
} // namespace

// Fed "ab" and then "c\nd", this returns nothing, then "abc", and keeps "d". Empty lines are not
// returned, which also covers a carriage return and line feed split between two chunks.
QList<QByteArray> LineSplitter::feed(const char* bytes, qsizetype size) {
    QList<QByteArray> complete;
    qsizetype start = 0;
    while (start < size) {
        const char* end = std::find_if(bytes + start, bytes + size,
                                       [](char c) { return c == '\n' || c == '\r'; });
        const qsizetype length = end - (bytes + start);
        // Tested before appending, so pending never exceeds MaxLine. The discarding flag makes a
        // line that spans several chunks count once.
        if (!discarding && pending.size() + length > MaxLine) {
            // Beyond any item: dropped now, and the rest of it as it comes.
            pending.clear();
            discarding = true;
            ++dropped;
        }
        if (!discarding)
            pending.append(bytes + start, length);
        if (end == bytes + size)
            break;
        if (!discarding && !pending.isEmpty())
            complete.append(std::exchange(pending, {}));
        discarding = false;
        start += length + 1;
    }
    return complete;
}

std::optional<QByteArray> LineSplitter::finish() {
    discarding = false;
    if (pending.isEmpty())
        return std::nullopt;
    return std::exchange(pending, {});
}

// The count of dropped lines is kept.
void LineSplitter::clear() {
    pending.clear();
    discarding = false;
}

QString systemReason(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("файл не найден");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет доступа");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("нет места на диске");
    case EFBIG:
        return QStringLiteral("файл больше, чем разрешено");
    case EROFS:
        return QStringLiteral("файловая система только для чтения");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода");
    case ENOMEM:
        return QStringLiteral("недостаточно памяти");
    default:
        return QStringLiteral("ошибка %1 (%2)")
            .arg(error)
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

bool openRegularFile(QFile& file, const QString& path, QString& error) {
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for a writer. The type
    // is then checked on the descriptor, so the answer concerns the very file that was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = systemReason(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? systemReason(EISDIR)
                                      : QStringLiteral("не обычный файл (канал или устройство)");
        ::close(fd);
        return false;
    }
    // Once this succeeds the QFile owns the descriptor and closes it.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

bool TapeReader::open(const QString& path, QString& error) {
    return openRegularFile(file, path, error);
}

// Reads the next chunk into ready lines; false at the end or on a failure.
bool TapeReader::fill() {
    // A chunk inside a long line completes nothing, so reading goes on until a line is ready or
    // the end is reached.
    while (nextReady >= ready.size()) {
        ready.clear();
        nextReady = 0;
        if (atEnd)
            return false;
        qint64 want = ChunkSize;
        // With a limit of 1500000, full reads take 1048576 and 451424 bytes; the next want is 0,
        // which is handled as the end of the file.
        if (limit >= 0)
            want = std::min(want, limit - consumed);
        QByteArray chunk(qsizetype(std::max<qint64>(want, 0)), Qt::Uninitialized);
        const qint64 got = want > 0 ? file.read(chunk.data(), want) : 0;
        if (got < 0) {
            failure = file.errorString();
            atEnd = true;
            return false;
        }
        consumed += got;
        ready = lines.feed(chunk.constData(), qsizetype(got));
        if (got == 0) {
            atEnd = true;
            if (std::optional<QByteArray> last = lines.finish())
                ready.append(*last);
        }
    }
    return true;
}

std::optional<TapeItem> TapeReader::next() {
    while (fill()) {
        const QByteArray line = ready[nextReady++].trimmed();
        if (line.isEmpty())
            continue;
        if (std::optional<TapeItem> item = fromJsonLine(line))
            return item;
        ++bad;
    }
    return std::nullopt;
}

} // namespace ecrtape

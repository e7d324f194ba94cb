#include "TapeFileRender.h"

#include "TapeReader.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <memory>
#include <unistd.h>
#include <vector>

namespace ecrtape {

namespace {

// What the first pass learns: the roll's paper, and where pages begin.
struct Plan {
    qint64 bytes = 0;   // of the file, as far as it was read
    qint64 skip = 0;    // items before those drawn
    qint64 items = 0;   // items drawn
    int linePixels = 8; // the widest paper drawn
    QList<qint64> pageStarts{0};
    QList<int> pageRows{0};
    int skipped = 0;
};

FileRenderResult failed(const QString& why) {
    FileRenderResult result;
    result.error = why;
    return result;
}

bool openTape(TapeReader& reader, const QString& path, qint64 limit, QString& error) {
    if (!reader.open(path, error)) {
        error = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    reader.setLimit(limit);
    return true;
}

QString readFailure(const QString& path, const TapeReader& reader, const QString& otherwise) {
    return QStringLiteral("%1: %2").arg(path,
                                        reader.error().isEmpty() ? otherwise : reader.error());
}

// How many items there are, and so which are drawn.
bool countItems(const QString& path, const FileRenderOptions& options, Plan& plan, QString& error) {
    TapeReader counter;
    if (!openTape(counter, path, -1, error))
        return false;
    qint64 count = 0;
    while (counter.next())
        ++count;
    if (!counter.error().isEmpty()) {
        error = readFailure(path, counter, {});
        return false;
    }
    plan.bytes = counter.bytesRead();
    plan.skipped = counter.skipped();
    plan.skip = options.last >= 0 ? std::max<qint64>(0, count - options.last) : 0;
    plan.items = count - plan.skip;
    return true;
}

// A block of rows on the current page, or the first of a new one when it
// would make the page taller than a page may be.
void addRows(Plan& plan, qint64 nextItem, int rows, int maxPageRows) {
    if (plan.pageRows.last() + qint64(rows) > maxPageRows && plan.pageRows.last() > 0) {
        plan.pageStarts.append(nextItem);
        plan.pageRows.append(0);
    }
    plan.pageRows.last() += rows;
}

// Measures the items to be drawn and breaks the roll into pages.
bool breakIntoPages(const QString& path, const FileRenderOptions& options, Plan& plan,
                    QString& error) {
    TapeReader reader;
    if (!openTape(reader, path, plan.bytes, error))
        return false;
    const TapeRoll roll(MaxLinePixels, options.look);
    plan.pageRows.last() = roll.headHeight();
    qint64 index = -plan.skip;
    while (std::optional<TapeItem> item = reader.next()) {
        if (index++ < 0)
            continue;
        plan.linePixels = std::max(plan.linePixels, item->linePixels);
        addRows(plan, index - 1, roll.itemHeight(*item), options.maxPageRows);
    }
    if (!reader.error().isEmpty()) {
        error = readFailure(path, reader, {});
        return false;
    }
    addRows(plan, plan.items, roll.tailHeight(), options.maxPageRows);
    return true;
}

QString pageName(const QString& out, qsizetype page, qsizetype pages) {
    if (pages == 1)
        return out;
    const QFileInfo info(out);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = out.left(out.size() - suffix.size());
    const int digits = int(QString::number(pages).size());
    // Joined, not substituted: a name may hold a percent sign.
    return base + QLatin1Char('-') +
           QStringLiteral("%1").arg(page + 1, digits, 10, QLatin1Char('0')) + suffix;
}

// A page may replace a regular file or take a new name, nothing else.
bool targetIsWritable(const QString& name, QString& error) {
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        error = QStringLiteral("%1: не обычный файл, не перезаписывается").arg(name);
        return false;
    }
    // The rename would replace it all the same; the user's own say counts.
    if (info.exists() && !info.isWritable()) {
        error = QStringLiteral("%1: файл только для чтения, не перезаписывается").arg(name);
        return false;
    }
    return true;
}

struct Page {
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<PngRowWriter> png;
};

bool openPage(Page& page, const QString& name, int width, int rows, QString& error) {
    if (!targetIsWritable(name, error))
        return false;
    page.file = std::make_unique<QSaveFile>(name);
    errno = 0;
    if (!page.file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = QStringLiteral("%1: %2").arg(name, errno != 0 ? systemReason(errno)
                                                              : page.file->errorString());
        return false;
    }
    page.png = std::make_unique<PngRowWriter>(*page.file);
    if (!page.png->begin(width, rows)) {
        error = QStringLiteral("%1: %2").arg(name, page.png->error());
        return false;
    }
    return true;
}

bool put(Page& page, const QImage& block, const QString& name, QString& error) {
    if (block.isNull()) {
        error = QStringLiteral("%1: %2").arg(name, systemReason(ENOMEM));
        return false;
    }
    if (page.png->write(block))
        return true;
    error = QStringLiteral("%1: %2").arg(name, page.png->error());
    return false;
}

// The page's last rows written and on the disk, still under its temporary name.
bool closePage(Page& page, const QString& name, QString& error) {
    if (!page.png->finish()) {
        error = QStringLiteral("%1: %2").arg(name, page.png->error());
        return false;
    }
    if (::fsync(page.file->handle()) != 0) {
        error = QStringLiteral("%1: %2").arg(name, systemReason(errno));
        return false;
    }
    page.png.reset(); // its compression buffers are not needed until the renames
    return true;
}

// The page's items, from the reader's next one.
bool drawPage(TapeReader& reader, const TapeRoll& roll, qint64& index, qint64 end, Page& page,
              const QString& path, const QString& name, QString& error) {
    while (index < end) {
        const std::optional<TapeItem> item = reader.next();
        if (!item) {
            error = readFailure(path, reader, QStringLiteral("файл изменился во время чтения"));
            return false;
        }
        if (index++ >= 0 && !put(page, roll.drawItem(*item), name, error))
            return false;
    }
    return true;
}

// Every page complete under its temporary name, then each renamed.
bool drawPages(const QString& path, const QString& out, const FileRenderOptions& options,
               const Plan& plan, QStringList& names, QString& error) {
    TapeReader reader;
    if (!openTape(reader, path, plan.bytes, error))
        return false;
    const TapeRoll roll(plan.linePixels, options.look);
    const qsizetype count = plan.pageStarts.size();
    std::vector<Page> pages;
    pages.resize(size_t(count));
    qint64 index = -plan.skip;
    for (qsizetype p = 0; p < count; ++p) {
        names.append(pageName(out, p, count));
        Page& page = pages[size_t(p)];
        const qint64 end = p + 1 < count ? plan.pageStarts[p + 1] : plan.items;
        if (!openPage(page, names[p], roll.width(), plan.pageRows[p], error) ||
            (p == 0 && !put(page, roll.drawHead(), names[p], error)) ||
            !drawPage(reader, roll, index, end, page, path, names[p], error) ||
            (p + 1 == count && !put(page, roll.drawTail(), names[p], error)) ||
            !closePage(page, names[p], error))
            return false;
    }
    for (qsizetype p = 0; p < count; ++p) {
        if (!pages[size_t(p)].file->commit()) {
            error = QStringLiteral("%1: %2").arg(names[p], pages[size_t(p)].file->errorString());
            return false;
        }
    }
    return true;
}

} // namespace

FileRenderResult renderTapeFile(const QString& path, const QString& out,
                                const FileRenderOptions& options) {
    Plan layout;
    QString error;
    if (!countItems(path, options, layout, error) || !breakIntoPages(path, options, layout, error))
        return failed(error);
    FileRenderResult result;
    if (!drawPages(path, out, options, layout, result.pages, error))
        return failed(error);
    result.ok = true;
    result.items = layout.items;
    result.skipped = layout.skipped;
    return result;
}

} // namespace ecrtape

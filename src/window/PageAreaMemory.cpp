/*
 * Keeps a measured size in two layers, a hash for this process and an ini file in the user's cache
 * folder, both under one key. The constructor computes the key from the window as it is at that
 * moment; recalled looks in the hash and then in the file, and remember writes both. Entries are
 * not invalidated: when an input changes, the key differs and the old entry is no longer found.
 */
#include "window/PageAreaMemory.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QWidget>

#include <memory>

#ifdef Q_OS_UNIX
#include <dlfcn.h>
#endif

namespace ecr {

namespace {

// The file that holds this code: the shared library in a host, the program
// when it is linked in.
QString codeFile() {
#ifdef Q_OS_UNIX
    Dl_info info{};
    // dladdr finds the loaded file that contains an address, so a function of this very file is
    // passed. Its result is zero on failure, and the program's path is used then.
    if (::dladdr(reinterpret_cast<const void*>(&codeFile), &info) != 0 && info.dli_fname)
        return QFile::decodeName(info.dli_fname);
#endif
    return QCoreApplication::applicationFilePath();
}

QString buildIdentity() {
    // Read once per process. Size and modification time tell a rebuilt file from the earlier one
    // at the same path.
    static const QString identity = [] {
        const QFileInfo file(codeFile());
        return QStringLiteral("%1 %2 %3")
            .arg(file.absoluteFilePath())
            .arg(file.size())
            .arg(file.lastModified().toMSecsSinceEpoch());
    }();
    return identity;
}

QHash<QString, QSize>& measuredInProcess() {
    static QHash<QString, QSize> measured;
    return measured;
}

std::unique_ptr<QSettings> cacheFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Both callers accept a null result and then work with the process hash alone.
    if (folder.isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(folder + QStringLiteral("/ecrwizard/page-area.ini"),
                                       QSettings::IniFormat);
}

// A size read back must be one a window could have had.
bool plausible(QSize size) {
    constexpr int Limit = 100000;
    return size.width() > 0 && size.height() > 0 && size.width() < Limit && size.height() < Limit;
}

} // namespace

PageAreaMemory::PageAreaMemory(const QWidget* window, int model) {
    const QScreen* screen = window->screen();
    // A window without a screen contributes an empty part, which keeps the other parts in their
    // places. The available size is used, so a panel that takes up screen space also changes the
    // key.
    const QString parts = QStringList{QString::number(model),
                                      screen ? QStringLiteral("%1x%2 %3 %4")
                                                   .arg(screen->availableSize().width())
                                                   .arg(screen->availableSize().height())
                                                   .arg(screen->devicePixelRatio())
                                                   .arg(screen->logicalDotsPerInch())
                                             : QString(),
                                      window->font().toString(),
                                      QApplication::font().toString(),
                                      window->style()->name(),
                                      QGuiApplication::platformName(),
                                      QString::fromLatin1(qVersion()),
                                      buildIdentity()}
                              .join(u'|');
    // The digest turns the parts into 64 hex digits. The raw text holds a file path, whose slashes
    // QSettings would read as group separators.
    key = QString::fromLatin1(
        QCryptographicHash::hash(parts.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QSize PageAreaMemory::recalled() const {
    QHash<QString, QSize>& measured = measuredInProcess();
    if (auto found = measured.constFind(key); found != measured.constEnd())
        return *found;
    const auto file = cacheFile();
    const QSize size = file ? file->value(key).toSize() : QSize();
    // A missing file or key gives a size of -1 by -1, which fails here like a damaged entry and
    // comes back as an empty size.
    if (!plausible(size))
        return {};
    // Later calls with this key are answered without opening the file.
    measured.insert(key, size);
    return size;
}

void PageAreaMemory::remember(QSize size) const {
    // Stored here first, so this process has the size even when there is no cache file.
    measuredInProcess().insert(key, size);
    if (const auto file = cacheFile()) {
        file->setValue(key, size);
        file->sync(); // a cache: a write that fails only measures again next time
    }
}

} // namespace ecr

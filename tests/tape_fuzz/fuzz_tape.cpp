// Fuzz target: the tape reader and the drawing of what it reads, on any
// bytes. Nothing may crash; the bytes cut into lines in any pieces give the
// lines of the whole; every item read is drawn within the widest paper, and
// its block is as tall as the roll says.

#include "TapeItem.h"
#include "TapeReader.h"
#include "TapeRenderer.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

// Fonts need an application; one for the whole run.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "fuzz_tape";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

QList<QByteArray> splitInPieces(const QByteArray& bytes, qsizetype piece) {
    ecrtape::LineSplitter splitter;
    QList<QByteArray> lines;
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        lines += splitter.feed(bytes.constData() + at, std::min(piece, bytes.size() - at));
    if (std::optional<QByteArray> last = splitter.finish())
        lines.append(*last);
    return lines;
}

void drawBounded(const ecrtape::TapeItem& item) {
    const ecrtape::TapeRoll roll(item.linePixels);
    const QImage block = roll.drawItem(item);
    check(!block.isNull());
    check(block.width() == roll.width());
    check(block.height() == roll.itemHeight(item));
    check(block.height() <= 4 * ecrtape::MaxPictureHeight);
    if (item.kind != ecrtape::ItemKind::Cut)
        check(ecrtape::renderItem(item).width() == item.linePixels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> whole = splitInPieces(bytes, std::max<qsizetype>(1, bytes.size()));
    check(splitInPieces(bytes, 7) == whole);
    int skipped = 0;
    const QList<ecrtape::TapeItem> items = ecrtape::parseTape(bytes, &skipped);
    check(items.size() + skipped <= whole.size());
    for (const ecrtape::TapeItem& item : items) {
        check(item.linePixels >= 8 && item.linePixels <= ecrtape::MaxLinePixels);
        check(ecrtape::fromJsonLine(ecrtape::toJsonLine(item).chopped(1)) == item);
        drawBounded(item);
    }
    return 0;
}

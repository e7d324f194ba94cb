// The tape's items, their drawing, and a reader following a tape being
// printed. Barcodes are read back from the drawing with zbar.

#include "BarcodeImage.h"
#include "EcrEmulator.h"
#include "TapeFileRender.h"
#include "TapeFollower.h"
#include "TapeItem.h"
#include "TapeReader.h"
#include "TapeRenderer.h"
#include "core/EcrDriver.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ecr;

using namespace ecrtape;

namespace {

// Sets nothing but the kind, the symbology and the data; a test puts the option it is about
// (scale, columns, correctionLevel, printText) on the returned item, and the rest stays at
// TapeItem's defaults.
TapeItem barcode(const QString& symbology, const QString& data) {
    TapeItem item;
    item.kind = ItemKind::Barcode;
    item.symbology = symbology;
    item.data = data;
    return item;
}

// A picture with a recognisable pattern: a frame and a diagonal.
TapeItem picture(int width, int height, Alignment alignment, int margin) {
    TapeItem item;
    item.kind = ItemKind::Picture;
    item.number = 1;
    item.width = width;
    item.height = height;
    item.alignment = alignment;
    item.leftMargin = margin;
    // Rows are padded to whole bytes. A width of 20 gives (20 + 7) / 8 = 3 bytes with the last
    // four bits unused, so a picture of 20 by 5 has 15 bytes of bits.
    const int rowBytes = (width + 7) / 8;
    item.bits = QByteArray(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The highest bit of a byte is its leftmost dot: x = 10 falls in byte 1 under the mask
            // 0x80 >> 2 = 0x20, and the OR keeps the dots already set there. The diagonal starts
            // at the top left corner, so a drawing mirrored or turned upside down does not match.
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1 || x == y)
                item.bits[y * rowBytes + x / 8] =
                    char(item.bits[y * rowBytes + x / 8] | (0x80 >> (x % 8)));
        }
    }
    return item;
}

// What zbar reads in a PNG: "TYPE:data" lines.
QString zbarRead(const QString& png) {
#ifdef ZBARIMG
    QProcess zbar;
    zbar.start(QStringLiteral(ZBARIMG), {QStringLiteral("--quiet"), png});
    // The outcome of the wait is not looked at: if zbar fails to start, the output is empty and
    // the caller's comparison fails. A second code in the picture would add a line of its own,
    // which trimmed() leaves in, so it fails the comparison too.
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
#else
    // The tests that scan skip themselves when ZBARIMG is not defined; this branch keeps the
    // helper compiling.
    Q_UNUSED(png);
    return {};
#endif
}

// Anything darker than mid-grey counts as black, so 127 is black and 128 is not. The point must
// lie inside the image.
bool black(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The kind is not set because text is what a fresh TapeItem is.
TapeItem textLine(const QString& text) {
    TapeItem item;
    item.text = text;
    return item;
}

// Text, a picture, barcodes and cuts, as a receipt has them.
QList<TapeItem> receipt(int lines) {
    QList<TapeItem> items;
    for (int i = 0; i < lines; ++i) {
        // In every nine items, numbers 4, 6 and 8 are a QR code, a picture and a cut. A
        // receipt(20) has codes at 4 and 13, pictures at 6 and 15, cuts at 8 and 17, and 14 lines
        // of text.
        if (i % 9 == 4)
            items.append(barcode(QStringLiteral("QR"), QStringLiteral("чек %1").arg(i)));
        else if (i % 9 == 6)
            items.append(picture(60, 30, Alignment::Centre, 0));
        else if (i % 9 == 8)
            items.append(TapeItem{.kind = ItemKind::Cut});
        else
            items.append(textLine(QStringLiteral("Товар %1          1 x 10,00").arg(i)));
    }
    return items;
}

// Returns an empty path when the file cannot be opened. The QFile closes as it leaves scope, so
// the whole tape is on disk by the time the caller hands the path to a reader.
QString writeTape(const QTemporaryDir& dir, const QList<TapeItem>& items) {
    const QString path = dir.filePath(QStringLiteral("tape.jsonl"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (const TapeItem& item : items)
        file.write(toJsonLine(item));
    return path;
}

// The pages one under another, as the roll they were cut from.
QImage stacked(const QStringList& pages) {
    QList<QImage> images;
    int height = 0;
    for (const QString& page : pages) {
        // Images of different formats do not compare equal, so the pages are brought to one format
        // before the roll is compared with a drawing made in memory. The heights are added up here
        // because the roll has to be allocated before anything is painted on it.
        images.append(QImage(page).convertToFormat(QImage::Format_Grayscale8));
        height += images.last().height();
    }
    // value(0) yields a null image for an empty list, where indexing would go out of range. The
    // new image's memory is not initialised: the pages cover it fully as long as they share the
    // first one's width.
    QImage roll(images.value(0).width(), height, QImage::Format_Grayscale8);
    QPainter painter(&roll);
    int y = 0;
    for (const QImage& image : images) {
        painter.drawImage(0, y, image);
        y += image.height();
    }
    return roll;
}

// Sorted by name, so a test can compare the result with a literal list to find files left behind.
QStringList filesIn(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

// Writes beyond this many bytes fail (EFBIG) while it lives, as on a full disk.
class FileSizeLimit {
public:
    // The limit belongs to the whole process, not to one file, so an object of this class should
    // live just around the call under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, and
        // with it ignored the write returns an error instead.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Just the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in reverse order: the limit goes back first, so that no write can meet the low limit
    // with the old signal handler in place.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without that ending runs once for each of its rows. The
// class has no members, and tests that need files make their own temporary folder, so no test
// depends on another having run.
class TestTape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsRoundTripThroughJsonLines() {
        TapeItem text;
        // The tab and the Cyrillic letters have to survive the JSON escaping and encoding.
        text.text = QStringLiteral("ИТОГ\t=100,00");
        text.font = 2;
        TapeItem qr = barcode(QStringLiteral("QR"), QStringLiteral("Привет"));
        qr.correctionLevel = 2;
        qr.alignment = Alignment::Centre;
        TapeItem cut;
        cut.kind = ItemKind::Cut;
        for (const TapeItem& item : {text, qr, picture(20, 5, Alignment::Right, 3), cut}) {
            const QByteArray line = toJsonLine(item);
            QVERIFY(line.endsWith('\n'));
            // The newline that ends the line must be its only one: a line break left raw inside
            // the data would cut the item in two for a reader that splits by lines.
            QCOMPARE(line.count('\n'), 1);
            // fromJsonLine takes a line without its end, hence chopped(1). Whole items are
            // compared, so a field lost on the way shows up.
            QCOMPARE(fromJsonLine(line.chopped(1)), std::optional<TapeItem>(item));
        }
    }

    void linesThatAreNotItemsAreSkipped() {
        int skipped = 0;
        const QByteArray contents =
            toJsonLine(barcode(QStringLiteral("QR"), QStringLiteral("a"))) + "garbage\n" +
            "{\"type\":\"picture\",\"width\":100,\"height\":100,\"bits\":\"\"}\n" +
            QByteArray("{\"type\":\"text\",\"text\":\"half");
        // Of the four lines only the QR code is an item. The second is not JSON, the picture has
        // no bits where 13 bytes a row by 100 rows need 1300, and the last object breaks off in
        // the middle.
        QCOMPARE(parseTape(contents, &skipped).size(), 1);
        QCOMPARE(skipped, 3); // a finished file's last line is read, whole or not
    }

    void followerNeverSeesHalfAnItem() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tape.jsonl"));
        TapeFollower follower(path);
        QVERIFY(follower.poll().isEmpty()); // no file yet
        TapeItem item;
        item.text = QStringLiteral("Строка");
        const QByteArray line = toJsonLine(item);
        QFile file(path);
        // Unbuffered, so that each write is in the file before the next poll; QFile would
        // otherwise hold the pieces back and the follower would see nothing.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        file.write(line.left(10));
        QVERIFY(follower.poll().isEmpty());
        // Completes the first line and starts a second with five bytes. The poll must give the
        // first item alone and keep the five bytes until the next write supplies the rest.
        file.write(line.mid(10) + line.left(5));
        QCOMPARE(follower.poll(), QList<TapeItem>{item});
        file.write(line.mid(5));
        QCOMPARE(follower.poll(), QList<TapeItem>{item});
        // The file shrinks from two lines to one, below what has already been read, as when a tape
        // is started anew. The follower must read from the top again and report the restart
        // through takeReset.
        file.resize(0);
        file.seek(0);
        file.write(line);
        QCOMPARE(follower.poll(), QList<TapeItem>{item});
        QVERIFY(follower.takeReset());
    }

    void pictureIsDrawnPixelForPixel_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("expectedLeft");
        QTest::newRow("left") << int(Alignment::Left) << 0 << 0;
        // The default line is 576 dots and the picture is 40 wide, so the centred one starts at
        // 268 and the right one at 536.
        QTest::newRow("centred") << int(Alignment::Centre) << 0 << (576 - 40) / 2;
        QTest::newRow("right") << int(Alignment::Right) << 0 << 576 - 40;
        QTest::newRow("left with a margin") << int(Alignment::Left) << 100 << 100;
    }

    void pictureIsDrawnPixelForPixel() {
        QFETCH(int, alignment);
        QFETCH(int, margin);
        QFETCH(int, expectedLeft);
        const TapeItem item = picture(40, 24, Alignment(alignment), margin);
        QList<QRect> rects;
        const QImage tape = renderTape({item}, {}, &rects);
        QCOMPARE(rects.size(), 1);
        // expectedLeft counts from the item's own rectangle, not from the edge of the image, which
        // has room around the line.
        const QPoint origin = rects[0].topLeft() + QPoint(expectedLeft, 0);
        // Goes with the picture's width of 40 dots, which fill five bytes with no padding; another
        // width needs another value here.
        const int rowBytes = 5;
        for (int y = 0; y < item.height; ++y) {
            for (int x = 0; x < item.width; ++x) {
                const bool set = item.bits[y * rowBytes + x / 8] & (0x80 >> (x % 8));
                QCOMPARE(black(tape, origin.x() + x, origin.y() + y), set);
            }
        }
        // The frame's outer columns are black, so a blank dot on either side of them shows that
        // the picture is neither stretched nor shifted by a dot.
        QVERIFY(!black(tape, origin.x() - 1, origin.y()));
        QVERIFY(!black(tape, origin.x() + item.width, origin.y()));
    }

    void barcodesReadBackAsPrinted_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("decoded");
        QTest::addColumn<int>("scale");
        // The decoded column carries zbar's own name for the symbology before the colon, so a code
        // read as another kind fails as well.
        QTest::newRow("QR") << "QR"
                            << "https://example.org/?a=1"
                            << "QR-Code:https://example.org/?a=1" << 100;
        QTest::newRow("QR with Cyrillic text") << "QR"
                                               << "Чек №5 Спасибо!"
                                               << "QR-Code:Чек №5 Спасибо!" << 100;
        QTest::newRow("EAN-13") << "EAN13"
                                << "4902030060503"
                                << "EAN-13:4902030060503" << 100;
        // Bounded to the line, the code is still the code.
        QTest::newRow("QR at scale 3800")
            << "QR" << QString(104, u'x') << "QR-Code:" + QString(104, u'x') << 3800;
    }

    void barcodesReadBackAsPrinted() {
#ifndef ZBARIMG
        QSKIP("zbarimg is not installed");
#else
        QFETCH(QString, symbology);
        QFETCH(QString, data);
        QFETCH(QString, decoded);
        QFETCH(int, scale);
        TapeItem item = barcode(symbology, data);
        // The digits printed with an EAN-13 must not keep the bars from being read.
        item.printText = symbology == QLatin1String("EAN13");
        item.scale = scale;
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("tape.png"));
        QVERIFY(renderTape({item}).save(png));
        QCOMPARE(zbarRead(png), decoded);
#endif
    }

    // Printed through the driver, the tape file's barcodes scan as what was printed.
    void barcodesPrintedThroughTheDriverScan() {
#ifndef ZBARIMG
        QSKIP("zbarimg is not installed");
#else
        QTemporaryDir dir;
        ecremu::Options options;
        options.tapePath = dir.filePath(QStringLiteral("tape.jsonl"));
        ecremu::Emulator emulator(options);
        const EcrDriver driver(emulator.dispatch());
        // The driver takes a call's arguments as properties put beforehand. The value returned is
        // that of PrintBarcode, which the test expects to be 0. Of the types used below, 84 must
        // scan as a QR code and 2 as an EAN-13.
        const auto print = [&](int type, const QString& data) {
            driver.put("Barcode", data);
            driver.put("BarcodeType", type);
            driver.put("BarcodeOptionsEx", 0);
            driver.put("PrintBarcodeText", 1);
            return driver.call("PrintBarcode");
        };
        QCOMPARE(print(84, QStringLiteral("Кассовый чек №17")), 0);
        QFile file(options.tapePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString png = dir.filePath(QStringLiteral("qr.png"));
        QVERIFY(renderTape(parseTape(file.readAll())).save(png));
        QCOMPARE(zbarRead(png), QStringLiteral("QR-Code:Кассовый чек №17"));

        QCOMPARE(print(2, QStringLiteral("4600000000008")), 0);
        // The first readAll left the position at the end, so the file is rewound. The tape now
        // holds both barcodes, and just the last item is drawn, since zbar would otherwise report
        // the two together.
        file.seek(0);
        QVERIFY(renderTape({parseTape(file.readAll()).constLast()}).save(png));
        QCOMPARE(zbarRead(png), QStringLiteral("EAN-13:4600000000008"));
#endif
    }

    // zbar reads no PDF-417; its drawing follows the register's options.
    void pdf417FollowsRowsAndColumns() {
        // The same data in more columns needs fewer rows, so going from 2 columns to 6 must make
        // the code wider and lower.
        TapeItem narrow = barcode(QStringLiteral("PDF417"), QStringLiteral("PDF-417 на ленте"));
        narrow.columns = 2;
        TapeItem wide = narrow;
        wide.columns = 6;
        const QImage a = barcodeImage(narrow);
        const QImage b = barcodeImage(wide);
        QVERIFY(!a.isNull() && !b.isNull());
        QVERIFY(b.width() > a.width());
        QVERIFY(b.height() < a.height());
    }

    void barcodeNeverWiderThanTheLine() {
        // A large scale on a line narrower than the default: the code is expected to be drawn
        // smaller, not refused.
        TapeItem item = barcode(QStringLiteral("QR"), QString(300, u'x'));
        item.scale = 1000;
        item.linePixels = 384;
        const QImage image = barcodeImage(item);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() <= 384);
    }

    void unprintableBarcodeSaysWhy() {
        QString error;
        // An EAN-13 holds digits alone, so "abc" cannot be encoded. barcodeImage gives a null
        // image and a reason, while renderItem still returns something to put on the tape, so the
        // failure does not leave a hole in the drawing.
        QVERIFY(
            barcodeImage(barcode(QStringLiteral("EAN13"), QStringLiteral("abc")), &error).isNull());
        QVERIFY(!error.isEmpty());
        QVERIFY(!renderItem(barcode(QStringLiteral("EAN13"), QStringLiteral("abc"))).isNull());
    }

    void lineEndsOfEveryKindAreRead_data() {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<bool>("lastEnded");
        QTest::newRow("line feeds") << QByteArray("\n") << true;
        QTest::newRow("CR LF") << QByteArray("\r\n") << true;
        QTest::newRow("carriage returns only") << QByteArray("\r") << true;
        QTest::newRow("last line without its end") << QByteArray("\n") << false;
        QTest::newRow("carriage returns, last without") << QByteArray("\r") << false;
    }

    // A finished file is read whole by parseTape and the reader; a follower
    // waits for the last line's end, since the register may still write it.
    void lineEndsOfEveryKindAreRead() {
        QFETCH(QByteArray, end);
        QFETCH(bool, lastEnded);
        const QList<TapeItem> items = {textLine(QStringLiteral("один")),
                                       barcode(QStringLiteral("QR"), QStringLiteral("два")),
                                       textLine(QStringLiteral("три"))};
        QByteArray contents;
        // toJsonLine ends its line with a line feed; chopped(1) takes that off and the end under
        // test goes in its place.
        for (const TapeItem& item : items)
            contents += toJsonLine(item).chopped(1) + end;
        // Takes off the whole end, however many bytes it has, so that just the last line is left
        // open.
        if (!lastEnded)
            contents.chop(end.size());
        QCOMPARE(parseTape(contents), items);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tape.jsonl"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes the contents, which the reader and the follower open by path.
        file.close();
        TapeReader reader;
        QString error;
        QVERIFY(reader.open(path, error));
        QList<TapeItem> read;
        while (std::optional<TapeItem> item = reader.next())
            read.append(*item);
        QCOMPARE(read, items);
        QCOMPARE(reader.skipped(), 0);

        TapeFollower follower(path);
        // With its end missing, the third item stays back and the follower gives the first two. A
        // lone carriage return at the very end of the file already counts as a line end, although
        // a line feed could still come after it.
        QCOMPARE(follower.poll(), lastEnded ? items : items.mid(0, 2));
    }

    void lineLongerThanAnyItemIsDroppedAsItComes() {
        LineSplitter splitter;
        const QByteArray piece(1024 * 1024, 'x');
        QList<QByteArray> lines;
        // The condition is <=, so the pieces add up to more than MaxLine, by one piece at most,
        // and no line end has been seen yet.
        for (qsizetype fed = 0; fed <= LineSplitter::MaxLine; fed += piece.size())
            lines += splitter.feed(piece.constData(), piece.size());
        const QByteArray next = toJsonLine(textLine(QStringLiteral("после")));
        // The leading line feed ends the overlong line, and the + 1 counts it. The splitter must
        // then deliver the next line untouched and count the dropped one once, not once a piece.
        lines += splitter.feed(("\n" + next).constData(), next.size() + 1);
        QCOMPARE(lines, QList<QByteArray>{next.chopped(1)});
        QCOMPARE(splitter.overlong(), 1);
    }

    void readerTakesOnlyRegularFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("FIFO") << "fifo"
                              << "не обычный файл (канал или устройство)";
        QTest::newRow("endless device") << "/dev/zero"
                                        << "не обычный файл (канал или устройство)";
        QTest::newRow("folder") << "."
                                << "это папка, а не файл";
        QTest::newRow("missing") << "missing.jsonl"
                                 << "файл не найден";
    }

    // Never waits on a FIFO with no writer, never reads a device without end.
    void readerTakesOnlyRegularFiles() {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Nothing has the FIFO open for writing, so an ordinary blocking open for reading would
        // hang the test here.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(),
                         0600) == 0);
        TapeReader reader;
        QString error;
        // An absolute path is used as it is and the others are taken inside the temporary folder,
        // where "." is the folder itself.
        QVERIFY(!reader.open(path.startsWith(u'/') ? path : dir.filePath(path), error));
        QCOMPARE(error, reason);
        // The follower has no reason to give: for the same paths it just reports no items.
        QVERIFY(TapeFollower(dir.filePath(path)).poll().isEmpty());
    }

    void hostileItemsAreDrawnWithinThePaper_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("maxHeight");
        const QByteArray data(104, 'x');
        QTest::newRow("QR at scale 3800")
            << "{\"type\":\"barcode\",\"symbology\":\"QR\",\"scale\":3800,\"data\":\"" + data +
                   "\"}"
            << 600;
        // The scale is the largest 32-bit int, so multiplying it by anything above 1 in that type
        // would overflow. The height must stay under the same bound as at 3800.
        QTest::newRow("QR at the largest scale an integer holds")
            << "{\"type\":\"barcode\",\"symbology\":\"QR\",\"scale\":2147483647,\"data\":\"" +
                   data + "\"}"
            << 600;
        QTest::newRow("one character on paper of 10000 dots")
            << QByteArray("{\"type\":\"text\",\"lineChars\":1,\"linePixels\":10000,\"text\":\"Ж\"}")
            << 200;
        // Adding even one dot to this margin leaves the range of a 32-bit int. The picture is 2
        // dots high, and its block may be no higher.
        QTest::newRow("picture pushed right by the largest margin")
            << QByteArray("{\"type\":\"picture\",\"width\":16,\"height\":2,\"bits\":\"/////w==\","
                          "\"alignment\":\"right\",\"leftMargin\":2147483647}")
            << 2;
        QTest::newRow("picture pulled left by a negative margin")
            << QByteArray("{\"type\":\"picture\",\"width\":16,\"height\":2,\"bits\":\"/////w==\","
                          "\"leftMargin\":-2147483648}")
            << 2;
    }

    void hostileItemsAreDrawnWithinThePaper() {
        QFETCH(QByteArray, line);
        QFETCH(int, maxHeight);
        QString error;
        // The items are parsed from JSON, not built in code, so that they pass the same checks as
        // lines from a tape file before they are drawn.
        const std::optional<TapeItem> item = fromJsonLine(line, &error);
        QVERIFY2(item, qPrintable(error));
        QVERIFY(item->linePixels <= MaxLinePixels);
        const TapeRoll roll(item->linePixels);
        const QImage block = roll.drawItem(*item);
        QVERIFY(!block.isNull());
        QCOMPARE(block.width(), roll.width());
        // itemHeight must agree with the block really drawn: a caller that places items by it
        // would otherwise leave gaps or overlaps.
        QCOMPARE(block.height(), roll.itemHeight(*item));
        QVERIFY2(block.height() <= maxHeight, qPrintable(QString::number(block.height())));
        // The block is as wide as the roll whatever it contains, so the code is measured by itself
        // against the line.
        if (item->kind == ItemKind::Barcode)
            QVERIFY(barcodeImage(*item).width() <= item->linePixels);
    }

    // Not even one dot a module fits: a line says so where the code would be.
    void barcodeWiderThanItsLineIsRefusedWithALine() {
        // A PDF-417 symbol of 30 data columns is 17 * 30 + 69 = 579 modules wide, three more than
        // the 576 dots of the default line.
        TapeItem wide = barcode(QStringLiteral("PDF417"), QString(100, u'x'));
        wide.columns = 30;
        QString error;
        QVERIFY(barcodeImage(wide, &error).isNull());
        QCOMPARE(error, QStringLiteral("шире строки"));
        QCOMPARE(renderItem(wide).height(), renderItem(textLine(QStringLiteral("x"))).height());
    }

    void fileIsDrawnAsOneImageWould_data() {
        QTest::addColumn<int>("maxPageRows");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("paged");
        QTest::addColumn<QString>("name");
        // A last of -1 means all the items. MaxPngRows is more than this receipt needs, so it
        // comes out as one page.
        QTest::newRow("one page") << MaxPngRows << -1 << false << "roll.png";
        QTest::newRow("pages") << 400 << -1 << true << "roll.png";
        // A "%1" in the user's file name must reach the page names as it is, not be taken for a
        // placeholder.
        QTest::newRow("pages of a name with a percent sign") << 400 << -1 << true << "рулон %1.png";
        QTest::newRow("the last items") << MaxPngRows << 5 << false << "roll.png";
        QTest::newRow("the last items on pages") << 150 << 5 << true << "roll";
        QTest::newRow("more last items than there are") << MaxPngRows << 1000 << false << "roll";
    }

    // Block by block and page by page, the roll is the one image, to the dot.
    void fileIsDrawnAsOneImageWould() {
        QFETCH(int, maxPageRows);
        QFETCH(int, last);
        QFETCH(bool, paged);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QList<TapeItem> items = receipt(20);
        const QString tape = writeTape(dir, items);
        FileRenderOptions options;
        options.maxPageRows = maxPageRows;
        options.last = last;
        const QString out = dir.filePath(name);
        const FileRenderResult result = renderTapeFile(tape, out, options);
        QVERIFY2(result.ok, qPrintable(result.error));
        const qsizetype pages = result.pages.size();
        QCOMPARE(pages > 1, paged);
        if (paged) {
            // The page number goes before the suffix, or at the end when there is none: "roll.png"
            // gives "roll-2.png" for its second page and "roll" gives "roll-2".
            const QString suffix = name.endsWith(QLatin1String(".png")) ? ".png" : "";
            QCOMPARE(result.pages[1], dir.filePath(name.chopped(suffix.size()) + "-2" + suffix));
        }
        for (const QString& page : result.pages)
            QVERIFY(QImage(page).height() <= maxPageRows);
        // The 20 is the length of the receipt above and has to change with it. With last at 5 the
        // drawing starts from item 15; with 1000 the difference is negative and max makes it the
        // whole receipt.
        const QList<TapeItem> drawn = last < 0 ? items : items.mid(std::max(0, 20 - last));
        QCOMPARE(result.items, drawn.size());
        QCOMPARE(stacked(result.pages), renderTape(drawn));
        // The tape itself is the one file besides the pages.
        QCOMPARE(filesIn(dir).size(), 1 + pages); // no temporary file left
    }

    // A full disk midway leaves the previous picture, and no half of a new one.
    void failedRenderLeavesThePreviousFile() {
        QTemporaryDir dir;
        // Long enough for its picture to outgrow the limit below. The tape is written before the
        // limit is set, since it would be cut short as well.
        const QString tape = writeTape(dir, receipt(2000));
        const QString out = dir.filePath(QStringLiteral("roll.png"));
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the previous roll");
        old.close();
        FileRenderResult result;
        {
            // The inner block ends the limit before the checks, which go on to read files and may
            // write a test log.
            const FileSizeLimit fullDisk(64 * 1024);
            result = renderTapeFile(tape, out);
        }
        QVERIFY(!result.ok);
        QCOMPARE(result.error, out + QStringLiteral(": файл больше, чем разрешено"));
        // Opened again by name, so this reads whatever file stands there after the render, not the
        // one written earlier.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the previous roll"));
        QCOMPARE(filesIn(dir),
                 (QStringList{QStringLiteral("roll.png"), QStringLiteral("tape.jsonl")}));
    }

    void renderWritesOnlyOverARegularFile() {
        QTemporaryDir dir;
        const QString tape = writeTape(dir, receipt(3));
        const QString fifo = dir.filePath(QStringLiteral("out.png"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // Opening a FIFO for writing waits until someone reads it, so the render has to look at
        // the kind of file first and come back with an error.
        const FileRenderResult result = renderTapeFile(tape, fifo);
        QVERIFY(!result.ok);
        QCOMPARE(result.error, fifo + QStringLiteral(": не обычный файл, не перезаписывается"));
        // Readable but not a regular file: the FIFO is still there and has not been replaced by a
        // picture.
        QVERIFY(QFileInfo(fifo).isReadable() && !QFileInfo(fifo).isFile());
    }

    void cutTearsThePaper() {
        TapeItem text;
        text.text = QStringLiteral("до");
        TapeItem cut;
        cut.kind = ItemKind::Cut;
        QList<QRect> rects;
        // The same text stands on both sides of the cut, and rects gives the place of each of the
        // three items, the cut's being the gap between two sheets.
        const QImage tape = renderTape({text, cut, text}, {}, &rects);
        QCOMPARE(rects.size(), 3);
        const QRect gap = rects[1];
        // The middle of the gap is table, not paper.
        QVERIFY(tape.pixel(gap.center()) != QColor(Qt::white).rgb());
        QVERIFY(rects[2].top() > gap.bottom());
        // As text a cut is a row of hyphens across the line, 48 characters by default.
        QCOMPARE(itemText(cut), QStringList{QString(48, u'-')});
    }
};

// Makes the application object that fonts need, then runs the slots. The .moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTape)
#include "tst_tape.moc"

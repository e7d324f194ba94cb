// The tape's items, their drawing, and a reader following a tape being
// printed. Barcodes are read back from the drawing with zbar.

#include "BarcodeImage.h"
#include "EcrEmulator.h"
#include "TapeFollower.h"
#include "TapeItem.h"
#include "TapeRenderer.h"
#include "driver/EcrDriver.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ecrtape;

namespace {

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
    const int rowBytes = (width + 7) / 8;
    item.bits = QByteArray(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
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
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
#else
    Q_UNUSED(png);
    return {};
#endif
}

bool black(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

class TestTape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemsRoundTripThroughJsonLines() {
        TapeItem text;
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
            QCOMPARE(line.count('\n'), 1);
            QCOMPARE(fromJsonLine(line.chopped(1)), std::optional<TapeItem>(item));
        }
    }

    void linesThatAreNotItemsAreSkipped() {
        int skipped = 0;
        const QByteArray contents =
            toJsonLine(barcode(QStringLiteral("QR"), QStringLiteral("a"))) + "garbage\n" +
            "{\"type\":\"picture\",\"width\":100,\"height\":100,\"bits\":\"\"}\n" +
            QByteArray("{\"type\":\"text\",\"text\":\"half");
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
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        file.write(line.left(10));
        QVERIFY(follower.poll().isEmpty());
        file.write(line.mid(10) + line.left(5));
        QCOMPARE(follower.poll(), QList<TapeItem>{item});
        file.write(line.mid(5));
        QCOMPARE(follower.poll(), QList<TapeItem>{item});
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
        const QPoint origin = rects[0].topLeft() + QPoint(expectedLeft, 0);
        const int rowBytes = 5;
        for (int y = 0; y < item.height; ++y) {
            for (int x = 0; x < item.width; ++x) {
                const bool set = item.bits[y * rowBytes + x / 8] & (0x80 >> (x % 8));
                QCOMPARE(black(tape, origin.x() + x, origin.y() + y), set);
            }
        }
        QVERIFY(!black(tape, origin.x() - 1, origin.y()));
        QVERIFY(!black(tape, origin.x() + item.width, origin.y()));
    }

    void barcodesReadBackAsPrinted_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("QR") << "QR"
                            << "https://example.org/?a=1"
                            << "QR-Code:https://example.org/?a=1";
        QTest::newRow("QR with Cyrillic text") << "QR"
                                               << "Чек №5 Спасибо!"
                                               << "QR-Code:Чек №5 Спасибо!";
        QTest::newRow("EAN-13") << "EAN13"
                                << "4902030060503"
                                << "EAN-13:4902030060503";
    }

    void barcodesReadBackAsPrinted() {
#ifndef ZBARIMG
        QSKIP("zbarimg is not installed");
#else
        QFETCH(QString, symbology);
        QFETCH(QString, data);
        QFETCH(QString, decoded);
        TapeItem item = barcode(symbology, data);
        item.printText = symbology == QLatin1String("EAN13");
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
        file.seek(0);
        QVERIFY(renderTape({parseTape(file.readAll()).constLast()}).save(png));
        QCOMPARE(zbarRead(png), QStringLiteral("EAN-13:4600000000008"));
#endif
    }

    // zbar reads no PDF-417; its drawing follows the register's options.
    void pdf417FollowsRowsAndColumns() {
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
        TapeItem item = barcode(QStringLiteral("QR"), QString(300, u'x'));
        item.scale = 1000;
        item.linePixels = 384;
        const QImage image = barcodeImage(item);
        QVERIFY(!image.isNull());
        QVERIFY(image.width() <= 384);
    }

    void unprintableBarcodeSaysWhy() {
        QString error;
        QVERIFY(
            barcodeImage(barcode(QStringLiteral("EAN13"), QStringLiteral("abc")), &error).isNull());
        QVERIFY(!error.isEmpty());
        QVERIFY(!renderItem(barcode(QStringLiteral("EAN13"), QStringLiteral("abc"))).isNull());
    }

    void cutTearsThePaper() {
        TapeItem text;
        text.text = QStringLiteral("до");
        TapeItem cut;
        cut.kind = ItemKind::Cut;
        QList<QRect> rects;
        const QImage tape = renderTape({text, cut, text}, {}, &rects);
        QCOMPARE(rects.size(), 3);
        const QRect gap = rects[1];
        // The middle of the gap is table, not paper.
        QVERIFY(tape.pixel(gap.center()) != QColor(Qt::white).rgb());
        QVERIFY(rects[2].top() > gap.bottom());
        QCOMPARE(itemText(cut), QStringList{QString(48, u'-')});
    }
};

QTEST_MAIN(TestTape)
#include "tst_tape.moc"

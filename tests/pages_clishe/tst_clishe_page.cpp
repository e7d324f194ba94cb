// The tab "Клише/реклама": the header and trailer lines page, its line codes,
// the key commands of its grid, its tool bar and settings, and the two print
// buttons of the tab against the emulator's tape.

#include "controls/IntNumberEdit.h"
#include "core/CodePage.h"
#include "pages/HeaderLineCode.h"
#include "pages/HeaderLinesPage.h"
#include "platform/StringGrid.h"
#include "service/PictureInputDialog.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "window/SettingsCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace ecr;

namespace {

// The result injected for a purpose the register is to lack.
constexpr int NotSupported = -3840;

// A line code from Windows-1251 codes.
QString codeOf(std::initializer_list<int> codes) {
    // Codes are bytes: the cast keeps the low eight bits, so a larger number would be cut without
    // notice. Going through ansiChar makes 200 the letter "И" and not U+00C8.
    QString text;
    for (const int code : codes)
        text.append(ansiChar(static_cast<unsigned char>(code)));
    return text;
}

// Lines as the tests write them: "P3>40" a picture marker, "B5" a barcode
// marker, anything else a text line (with tab signs).
QString describe(const HeaderLine& line) {
    // Text is returned as it stands, so a text line "B5" would look the same as a barcode marker.
    // Lines used in these tests must avoid that form.
    if (line.isPicture()) {
        const auto picture = line.marker.value<LinePicture>();
        return QStringLiteral("P%1>%2").arg(picture.Number).arg(picture.LeftMargin);
    }
    if (line.isBarcode())
        return QStringLiteral("B%1").arg(line.marker.value<LineBarcode>().Number);
    return line.text;
}

// The reverse of describe for markers. Both patterns are anchored at each end, so text that merely
// begins with P or B stays text.
QString lineCodeOf(const QString& description) {
    static const QRegularExpression picture(QStringLiteral("^P(\\d+)>(\\d+)$"));
    static const QRegularExpression barcode(QStringLiteral("^B(\\d+)$"));
    if (const auto m = picture.match(description); m.hasMatch()) {
        // The margin takes two characters, high byte first: "P7>300" becomes 10, 7, 1, 44, as 300
        // is 1 * 256 + 44.
        const int margin = m.captured(2).toInt();
        return codeOf({10, m.captured(1).toInt(), margin >> 8, margin & 0xFF});
    }
    if (const auto m = barcode.match(description); m.hasMatch())
        return codeOf({11, m.captured(1).toInt()});
    return description;
}

// Scripts waiting for their dialog; a test that leaves one fails.
QList<QPointer<QTimer>>& pendingScripts() {
    // The pointers turn null when their timers are deleted, so cleanup can tell a script that has
    // run from one still waiting.
    static QList<QPointer<QTimer>> timers;
    return timers;
}

// Runs script on the first modal dialog of type T that comes up.
template <class T> void whenModal(std::function<void(T*)> script) {
    // Must be called before the action that opens the dialog, because a modal dialog holds the
    // caller until it closes. The timer keeps ticking in the dialog's own event loop and looks
    // every 5 ms for an active modal widget of type T; other widgets are passed over.
    auto* timer = new QTimer;
    pendingScripts() << timer;
    QObject::connect(timer, &QTimer::timeout, [timer, script] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the script runs, so that a tick during the script cannot start it a
            // second time. Deletion is deferred because the timer is still in the middle of its
            // own signal.
            timer->stop();
            timer->deleteLater();
            script(dialog);
        }
    });
    timer->start(5);
}

void answerNumbers(const QString& number, const QString& margin, bool ok = true) {
    // Captures by value: the script runs later, when the arguments of this function are gone.
    whenModal<PictureInputDialog>([=](PictureInputDialog* dialog) {
        dialog->edtPictureNumber->setText(number);
        dialog->edtLeftMargin->setText(margin);
        (ok ? dialog->btnOK : dialog->btnCancel)->click();
    });
}

// Lets posted events and zero timers run (the grid ends and reopens its
// editor through them).
void settle() {
    // An event handled in one round may post another, so one round would not be enough to see the
    // editor reopened.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    // The range is the Cyrillic block of Unicode. Keys such as Return or Delete have codes far
    // outside it and take the ordinary way through QTest.
    if (key < 0x0400 || key > 0x04FF) {
        QTest::keyClick(target, Qt::Key(key), modifiers);
        return;
    }
    // A key of the Russian layout, which QTest cannot spell.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(QChar(key).toLower()));
    // Delivered straight to the target, as a press without a release.
    QApplication::sendEvent(target, &press);
}

QString makeBmp(const QTemporaryDir& dir, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The left half is black, so the printed picture begins with a dark column right after its
    // margin. The temporary painter ends with this statement, before the image is saved.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::black);
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    image.save(path, "BMP");
    return path;
}

// The page on its tab, with what its tests do to the lines.
struct ClisheTab : PageOnTab<HeaderLinesPage> {
    // The base builds the window and finds the page first, so the grid can be taken from it here.
    // The grid belongs to the page; this is just a shortcut to it.
    explicit ClisheTab(int model = 57)
        : PageOnTab(model, "TSClishe")
        , grid(page->lineGrid) {}

    // The register holds these lines and no more.
    void holdLines(const QStringList& lines) {
        // Has to run before the read. Line n is caption 68 + n, so with three lines given and 20
        // on the page, captions 69 to 71 are set and 72 to 88 refuse to be read, which leaves
        // three rows in the grid.
        for (int n = 1; n <= page->lineCount(); ++n) {
            if (n <= lines.size())
                w.emulator.setCaption(68 + n, lineCodeOf(lines[n - 1]));
            else
                w.emulator.injectPurposeResult("GetCaption", 68 + n, NotSupported);
        }
    }
    // Hides the base's read and adds a wait: the tests work with focus and in-place editors, which
    // need an active window. A failed check in here leaves just this helper, and the calling test
    // goes on, already marked as failed.
    void read() {
        PageOnTab::read();
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QVERIFY(page->isEnabled());
    }
    QStringList shown() const {
        QStringList lines;
        // Row 0 is the heading. The lines come from the page and not from the cells, because a
        // marker cell has no text.
        for (int r = 1; r < grid->gridRowCount(); ++r)
            lines << describe(page->Line(r));
        return lines;
    }
    // Makes row current with the grid focused; the caret goes to caret when
    // the row is edited in place.
    void goTo(int row, int caret = 0) {
        // Focus comes first, then the row, then the events through which the grid opens its
        // editor. A marker row gets no editor, and the caret is then left out.
        grid->setFocus();
        grid->setCurrentCell(1, row);
        settle();
        if (QLineEdit* editor = grid->editor())
            editor->setCursorPosition(caret);
    }
    QWidget* keyTarget() const {
        // While a line is edited in place, its editor takes the keys; on a marker row the grid
        // does. Ask again after each change of row, as the editor may be gone.
        return grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid;
    }
    QStringList captionsWritten() const {
        QStringList written;
        const QStringList log = w.calls({"put CaptionPurpose", "put Caption="});
        for (const QString& line : log) {
            // The filter lets purposes through as well, and they are skipped here. The 12
            // characters cut off are "put Caption=", so an empty line written still gives an
            // entry, an empty one.
            if (line.startsWith(QLatin1String("put Caption=")))
                written << line.mid(12);
        }
        return written;
    }

    StringGrid* grid;
};

} // namespace

// Most tests go the same way: fill the emulator, read the tab, act on the grid or its buttons,
// then compare the page's lines and, after applying, the emulator's captions. Whatever the
// register is to hold or refuse must be set before the read, and a script for a dialog before the
// click that opens it.
class TestClishePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }
    // Runs after each test and each data row. A script left waiting is deleted, otherwise it could
    // answer a dialog of a later test.
    void cleanup() {
        int left = 0;
        for (const QPointer<QTimer>& timer : std::as_const(pendingScripts())) {
            if (timer && timer->isActive()) {
                ++left;
                delete timer;
            }
        }
        // Cleared before the comparison, because a failing QCOMPARE returns at once and would
        // leave the list to the next test.
        pendingScripts().clear();
        QCOMPARE(left, 0); // a dialog the test expected did not come up
    }

    void lineCodes_data();
    void lineCodes();
    void linesReadDecodedAndWrittenBack();
    void markerCellsDrawTheirImageAndLabel();
    void linesTheGridDoesNotShowAreWrittenAsTheyWere();
    void keyCommands_data();
    void keyCommands();
    void keyCommandsNeedTheirFlag();
    void markerLineCannotBeTypedInto();
    void toolBarSigns();
    void pictureAndBarcodeButtons();
    void toolButtonsLookGreyedWhenDisabled_data();
    void toolButtonsLookGreyedWhenDisabled();
    void doubleClickOnAMarkerEditsIt();
    void editorAndColumnTakeTheLineLength();
    void modelDecidesLinesAndToolBar_data();
    void modelDecidesLinesAndToolBar();
    void settingsReadAndWritten();
    void defaultTitleLinesGreyDistances();
    void distancesComeBackAfterAFreshRead();
    void catalogueListsEverySetting();
    void readSurvivesEachDeviceFault();
    void writeSurvivesEachDeviceFault();
    void printButtonsPrintTheMarkers();
};

void TestClishePage::lineCodes_data() {
    // Each row gives the code as the register holds it, the line in the notation of describe, the
    // label drawn for a marker (empty for text), and the code written back. The last differs from
    // the first where decoding drops or completes something.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("written");

    QTest::newRow("picture") << codeOf({10, 3, 0, 40}) << "P3>40"
                             << "№3 >40" << codeOf({10, 3, 0, 40});
    // 1 * 256 + 2 is 258. With the bytes the other way round it would be 513.
    QTest::newRow("picture margin high byte first") << codeOf({10, 3, 1, 2}) << "P3>258"
                                                    << "№3 >258" << codeOf({10, 3, 1, 2});
    // A picture has four characters of its own; "xy" after them is lost, and just the four are
    // written back.
    QTest::newRow("picture, characters after its own ignored")
        << codeOf({10, 7, 0, 0, 'x', 'y'}) << "P7>0"
        << "№7 >0" << codeOf({10, 7, 0, 0});
    // 200 * 256 + 255 is 51455. The number and both margin bytes lie above 127, where a
    // Windows-1251 character and its code differ.
    QTest::newRow("picture numbers above 127 as Windows-1251 characters")
        << codeOf({10, 152, 200, 255}) << "P152>51455"
        << "№152 >51455" << codeOf({10, 152, 200, 255});
    // The missing number is taken as 0 and written out, so the code grows from one character to
    // two.
    QTest::newRow("lone barcode code is barcode 0") << codeOf({11}) << "B0"
                                                    << "№0" << codeOf({11, 0});
    QTest::newRow("barcode, characters after its number ignored")
        << codeOf({11, 5, 'a', 'b'}) << "B5"
        << "№5" << codeOf({11, 5});
    // The low byte of the margin is missing, so this is no picture, and the three characters come
    // back unchanged.
    QTest::newRow("code 10 shorter than 4 characters is text")
        << codeOf({10, 3, 0}) << codeOf({10, 3, 0}) << "" << codeOf({10, 3, 0});
    // The sign replaces the tab on the page, and encoding turns it back, so the round trip changes
    // nothing in the register.
    QTest::newRow("tabs shown as tab signs")
        << QStringLiteral("Итог\t=\t5") << QStringLiteral("Итог»=»5") << ""
        << QStringLiteral("Итог\t=\t5");
    QTest::newRow("empty text") << QString() << QString() << "" << QString();
}

void TestClishePage::lineCodes() {
    QFETCH(QString, code);
    QFETCH(QString, line);
    QFETCH(QString, label);
    QFETCH(QString, written);
    const HeaderLine decoded = decodeLineCode(code);
    QCOMPARE(describe(decoded), line);
    QCOMPARE(markerLabel(decoded.marker), label);
    QCOMPARE(encodeLineCode(decoded), written);
    // The user's own tab sign is written as a tab.
    QCOMPARE(encodeLineCode({.text = QStringLiteral("»x»")}), QStringLiteral("\tx\t"));
}

void TestClishePage::linesReadDecodedAndWrittenBack() {
    ClisheTab tab;
    const QString picture = codeOf({10, 3, 0, 40});
    const QString barcode = codeOf({11, 5});
    tab.w.emulator.setCaption(69, QStringLiteral("Магазин\t№1"));
    tab.w.emulator.setCaption(70, picture);
    tab.w.emulator.setCaption(71, barcode);
    tab.read();
    // The heading row and 20 lines.
    QCOMPARE(tab.grid->gridRowCount(), 21);
    // The fourth line is the emulator's own; the test sets just the first three.
    QCOMPARE(tab.shown().mid(0, 4),
             QStringList({"Магазин»№1", "P3>40", "B5", "Тел. +7 (495) 123-45-67"}));
    QCOMPARE(tab.grid->cell(1, 2), QString()); // a marker cell has no text
    QCOMPARE(tab.grid->cell(0, 20), QStringLiteral("20"));
    QVERIFY(!tab.page->modified);

    // An edit beside the lines: they are written back as they were read.
    QTest::keyClick(tab.control<QComboBox>("cbCountPrintLinesReceipt"), Qt::Key_Down);
    tab.apply();
    QVERIFY(tab.w.errors.isEmpty());
    QList<int> lines;
    for (int n = 69; n <= 88; ++n)
        lines << n;
    // All 20 lines are written in order, though the edit touched just a combo box, followed below
    // by the nine values in the page's order.
    QCOMPARE(tab.w.purposes("CaptionPurpose"), lines);
    QCOMPARE(tab.w.purposes("ValuePurpose"),
             QList<int>({66, 67, 174, 221, 210, 259, 260, 261, 285}));
    QCOMPARE(tab.w.emulator.caption(69), QStringLiteral("Магазин\t№1"));
    QCOMPARE(tab.w.emulator.caption(70), picture);
    QCOMPARE(tab.w.emulator.caption(71), barcode);
    QCOMPARE(tab.w.emulator.caption(72), QStringLiteral("Тел. +7 (495) 123-45-67"));
    // The last line was empty when read and is written as empty.
    QCOMPARE(tab.w.emulator.caption(88), QString());
}

void TestClishePage::markerCellsDrawTheirImageAndLabel() {
    ClisheTab tab;
    tab.holdLines({"P3>40", "B5", "text"});
    tab.read();
    // Calls the grid's drawing hook directly on an image of one cell's size. A null image means
    // that the hook left the cell to the grid.
    const auto draw = [&](int row) {
        QImage image(200, 18, QImage::Format_RGB32);
        // Magenta appears nowhere in the expected cell, so a background the hook failed to fill
        // would show in the corner pixel checked below.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = tab.grid->palette();
        const bool drawn = tab.grid->drawCellHook()(&painter, option, 1, row);
        // The painter has to let go of the image before the image is returned.
        painter.end();
        return drawn ? image : QImage();
    };
    const QImage picture = draw(1);
    const QImage barcode = draw(2);
    QVERIFY(!picture.isNull());
    QVERIFY(!barcode.isNull());
    QVERIFY(draw(3).isNull()); // text cells are the grid's
    QVERIFY(picture != barcode);
    // The cell is filled, the image and the label sit in its middle.
    QCOMPARE(picture.pixelColor(0, 0), tab.grid->palette().color(QPalette::Base));
    // Scans one row of pixels at half the height (9 of 18). Some dark pixels must be there, but
    // none near the left and right ends, which shows that image and label are centred.
    int darkColumns = 0;
    for (int x = 0; x < picture.width(); ++x)
        darkColumns += qGray(picture.pixel(x, 9)) < 128 ? 1 : 0;
    QVERIFY(darkColumns > 0);
    QVERIFY(qGray(picture.pixel(2, 9)) > 128 && qGray(picture.pixel(197, 9)) > 128);
}

// A register answering lines 1 to 8 and 10 (not 9): the grid shows the rows
// the access layer counts, every line is written, and a line the grid does
// not show keeps what it held.
void TestClishePage::linesTheGridDoesNotShowAreWrittenAsTheyWere() {
    ClisheTab tab;
    tab.holdLines({"1", "2", "3", "4", "5", "6", "7", "8", "", "десятая"});
    tab.w.emulator.clearInjections();
    for (int n = 11; n <= 20; ++n)
        tab.w.emulator.injectPurposeResult("GetCaption", 68 + n, NotSupported);
    tab.w.emulator.injectPurposeResult("GetCaption", 77, NotSupported);
    tab.read();
    QCOMPARE(tab.grid->dataRows(), 9);
    QCOMPARE(tab.grid->cell(0, 9), QStringLiteral("9"));
    QVERIFY(tab.grid->isEnabled());
    QCOMPARE(tab.page->Line(10).text, QStringLiteral("десятая"));

    tab.goTo(1);
    // The caret is at the start, so "1" becomes "x1". This edit is what makes the page write.
    QTest::keyClick(tab.keyTarget(), Qt::Key_X);
    QVERIFY(tab.page->modified);
    tab.apply();
    QVERIFY(tab.w.errors.isEmpty());
    QStringList expected = {"x1", "2", "3", "4", "5", "6", "7", "8", "", "десятая"};
    while (expected.size() < 20)
        expected << QString();
    QCOMPARE(tab.captionsWritten(), expected);
    QCOMPARE(tab.w.emulator.caption(78), QStringLiteral("десятая"));
}

void TestClishePage::keyCommands_data() {
    QTest::addColumn<QStringList>("lines");
    // Rows count from 1, and the caret is a position within the line. The last columns give all
    // lines after the key and whether the page then counts as modified.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("modified");

    const int none = Qt::NoModifier;
    // The last line is empty on purpose: inserting pushes the lines down and the last one falls
    // out, which is allowed just when it holds nothing. The number of lines stays the same in
    // every case.
    const QStringList lines = {"a", "P3>40", "", "bc", ""};
    QTest::newRow("Enter at the start inserts a line")
        << lines << 1 << 0 << int(Qt::Key_Return) << none << QStringList{"", "a", "P3>40", "", "bc"}
        << true;
    QTest::newRow("keypad Enter too")
        << lines << 4 << 0 << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
        << QStringList{"a", "P3>40", "", "", "bc"} << true;
    // The caret stands between "b" and "c". Enter does not split a line.
    QTest::newRow("Enter inside a line does nothing")
        << lines << 4 << 1 << int(Qt::Key_Return) << none << lines << false;
    // "b" would be pushed out of the list, so nothing is inserted, and the page stays unmodified.
    QTest::newRow("Enter with the last line taken does nothing")
        << QStringList{"", "a", "b"} << 1 << 0 << int(Qt::Key_Return) << none
        << QStringList{"", "a", "b"} << false;
    QTest::newRow("Enter with a marker last does nothing")
        << QStringList{"a", "B2"} << 1 << 0 << int(Qt::Key_Return) << none << QStringList{"a", "B2"}
        << false;
    QTest::newRow("Enter on a marker inserts before it")
        << lines << 2 << 0 << int(Qt::Key_Return) << none << QStringList{"a", "", "P3>40", "", "bc"}
        << true;
    QTest::newRow("Shift+Enter is no command")
        << lines << 1 << 0 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << lines << false;
    // The lines below move up, and an empty one fills the end, so five lines remain five.
    QTest::newRow("Delete in an empty line removes it")
        << lines << 3 << 0 << int(Qt::Key_Delete) << none << QStringList{"a", "P3>40", "bc", "", ""}
        << true;
    // Here the key is left to the editor: "bc" loses the character after the caret and no line
    // moves.
    QTest::newRow("Delete in a line with text deletes a character")
        << lines << 4 << 0 << int(Qt::Key_Delete) << none << QStringList{"a", "P3>40", "", "c", ""}
        << true;
    // A marker has no characters to delete, so the whole line goes and the ones below move up.
    QTest::newRow("Delete on a marker removes the line")
        << lines << 2 << 0 << int(Qt::Key_Delete) << none << QStringList{"a", "", "bc", "", ""}
        << true;
    // There is no line below to move up, so the row stays and ends up empty.
    QTest::newRow("Delete on the last row only clears it")
        << QStringList{"a", "B2"} << 2 << 0 << int(Qt::Key_Delete) << none << QStringList{"a", ""}
        << true;
    // Unlike Delete, this empties the line in its place, and the lines below do not move.
    QTest::newRow("Alt+T removes the marker")
        << lines << 2 << 0 << int(Qt::Key_T) << int(Qt::AltModifier)
        << QStringList{"a", "", "", "bc", ""} << true;
    QTest::newRow("Alt+T on a text line does nothing")
        << lines << 1 << 0 << int(Qt::Key_T) << int(Qt::AltModifier) << lines << false;
    // 0x0415 is the Cyrillic "Е", which shares its key with the Latin T.
    QTest::newRow("Alt+T on the Russian layout")
        << lines << 2 << 0 << 0x0415 << int(Qt::AltModifier) << QStringList{"a", "", "", "bc", ""}
        << true;
}

void TestClishePage::keyCommands() {
    QFETCH(QStringList, lines);
    QFETCH(int, row);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, after);
    QFETCH(bool, modified);
    ClisheTab tab;
    tab.holdLines(lines);
    tab.read();
    // Checks the start first, so that a later difference is the work of the key.
    QCOMPARE(tab.shown(), lines);
    tab.goTo(row, caret);
    // Text lines get an editor, marker lines do not. The test goes by the first letter, so text
    // lines in the data must not begin with a capital P or B.
    QCOMPARE(tab.grid->editor() != nullptr,
             !lines[row - 1].startsWith('P') && !lines[row - 1].startsWith('B'));
    pressKey(tab.keyTarget(), key, Qt::KeyboardModifiers(modifiers));
    settle();
    QCOMPARE(tab.shown(), after);
    QCOMPARE(tab.page->modified, modified);
    // A text line is edited in place afterwards, a marker cell never.
    QCOMPARE(tab.grid->editor() != nullptr, !tab.page->Line(row).isMarker());
    // After a command that changed something, the caret is at the start of the row, so the same
    // key pressed again applies to the same place.
    if (tab.grid->editor() && modified)
        QCOMPARE(tab.grid->editor()->cursorPosition(), 0);
}

void TestClishePage::keyCommandsNeedTheirFlag() {
    ClisheTab tab;
    // Lines on which both keys would act if the commands were on: the first is empty, so Delete
    // would remove it, and the last is free, so Enter could insert.
    tab.holdLines({"", "a", ""});
    // A second page on the same panel, made without key commands. It is created before the read,
    // so one read fills both pages.
    auto* quiet = new HeaderLinesPage(tab.w.find<QWidget>("PClishe"), PageAlign::Client, false);
    tab.read();
    QVERIFY(quiet->isEnabled());
    QCOMPARE(quiet->lineGrid->dataRows(), 3);
    quiet->lineGrid->setFocus();
    quiet->lineGrid->setCurrentCell(1, 1);
    settle();
    QVERIFY(quiet->lineGrid->editor());
    QTest::keyClick(quiet->lineGrid->editor(), Qt::Key_Delete);
    QTest::keyClick(quiet->lineGrid->editor(), Qt::Key_Return);
    settle();
    QCOMPARE(quiet->Line(1).text, QString());
    QCOMPARE(quiet->Line(2).text, QStringLiteral("a"));
    // This check counts most: with the commands on, Delete would pull "a" up and Enter push it
    // down again, giving the same lines but a modified page.
    QVERIFY(!quiet->modified);
}

void TestClishePage::markerLineCannotBeTypedInto() {
    ClisheTab tab;
    tab.holdLines({"P3>40", "a"});
    tab.read();
    tab.goTo(1);
    // Without an editor the keys go to the grid itself, and neither typing nor F2 may open one on
    // a marker.
    QVERIFY(!tab.grid->editor());
    QTest::keyClicks(tab.grid, QStringLiteral("xyz"));
    QTest::keyClick(tab.grid, Qt::Key_F2);
    QCOMPARE(tab.shown(), QStringList({"P3>40", "a"}));
    QVERIFY(!tab.grid->editor());
    QVERIFY(!tab.page->modified);

    // Without its marker the line is an empty line edited in place.
    tab.page->btnRemoveMarker->click();
    // The editor has to be there as soon as the click returns; no events are run in between.
    QVERIFY(tab.grid->editor());
    QTest::keyClicks(tab.grid->editor(), QStringLiteral("xyz"));
    QCOMPARE(tab.shown(), QStringList({"xyz", "a"}));
    QVERIFY(tab.page->modified);
}

namespace {
// The darkest grey of the button as drawn, in its middle where the sign is.
int darkestOfSign(QWidget* button) {
    const QImage shot = button->grab().toImage();
    // The grabbed image is in device pixels, so the square of 12 by 12 is scaled by the pixel
    // ratio. The frame and the edges of the button stay out of the measurement.
    const QRect middle(QPoint(0, 0), QSize(12, 12) * shot.devicePixelRatio());
    // Starts at white, so any darker pixel replaces it.
    int darkest = 255;
    const QRect area = middle.translated(shot.rect().center() - middle.center());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    }
    return darkest;
}
} // namespace

// A read-only window greys the tool bar's signs with the page, the black
// barcode too.
void TestClishePage::toolButtonsLookGreyedWhenDisabled_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("barcode") << "btnBarcode";
    QTest::newRow("picture") << "btnPicture";
    QTest::newRow("remove marker") << "SpeedButton2";
}

void TestClishePage::toolButtonsLookGreyedWhenDisabled() {
    QFETCH(QString, button);
    // Two windows are compared, an editable one and one opened read-only by the second argument,
    // with the same button found by its object name in each.
    WizardFixture editable;
    editable.show();
    editable.selectTab(editable.form->sheet("TSClishe"));
    auto* enabledButton = editable.form->findChild<QToolButton*>(button);
    QVERIFY(enabledButton->isEnabled());
    const int enabledDarkest = darkestOfSign(enabledButton);

    WizardFixture readOnly(57, true);
    readOnly.show();
    readOnly.selectTab(readOnly.form->sheet("TSClishe"));
    auto* disabledButton = readOnly.form->findChild<QToolButton*>(button);
    QVERIFY(!disabledButton->isEnabled());
    // The limits leave a gap: a disabled sign may be no darker than 140, an enabled one must have
    // a pixel below 100. A sign drawn the same in both states fails one of the checks, whichever
    // shade it has.
    QVERIFY2(darkestOfSign(disabledButton) >= 140,
             qPrintable(QStringLiteral("darkest grey %1 when disabled, %2 when enabled")
                            .arg(darkestOfSign(disabledButton))
                            .arg(enabledDarkest)));
    QVERIFY(enabledDarkest < 100);
}

void TestClishePage::toolBarSigns() {
    ClisheTab tab;
    tab.holdLines({"ab", "P1>0"});
    tab.read();
    // The caret is put between "a" and "b". The button, Alt+D and the dash button then add their
    // signs one after another there, giving "a»»—b", so the caret must move on past each sign.
    tab.goTo(1, 1);
    tab.page->btnTabSign->click();
    settle();
    QTest::keyClick(tab.grid->editor(), Qt::Key_D, Qt::AltModifier);
    settle();
    tab.page->btnEmDash->click();
    settle();
    QCOMPARE(tab.shown().constFirst(), QStringLiteral("a»»—b"));
    QVERIFY(tab.page->modified);

    // Typing a sign starts editing a line whose editor had closed, at its end.
    tab.w.form->btnApply->setFocus();
    QVERIFY(!tab.grid->editor());
    tab.page->btnEmDash->click();
    settle();
    QCOMPARE(tab.shown().constFirst(), QStringLiteral("a»»—b—"));

    // A marker cell takes no sign.
    tab.goTo(2);
    tab.page->btnTabSign->click();
    settle();
    QCOMPARE(tab.shown().constLast(), QStringLiteral("P1>0"));

    tab.apply();
    // Both tab signs are written as tabs, the dashes as they are.
    QCOMPARE(tab.w.emulator.caption(69), QStringLiteral("a\t\t—b—"));
}

void TestClishePage::pictureAndBarcodeButtons() {
    ClisheTab tab;
    tab.holdLines({"text", "P3>40", "B5", ""});
    tab.read();

    tab.goTo(1);
    // Cancels: the numbers typed into the dialog must not reach the line, and the page must not
    // count as modified.
    answerNumbers("7", "12", false);
    tab.page->btnPicture->click();
    QCOMPARE(tab.shown(), QStringList({"text", "P3>40", "B5", ""}));
    QVERIFY(!tab.page->modified);

    // The dialog starts from the line's marker, or from 1 and 0.
    QString started;
    // Capturing by reference is fine here, since the click below does not return before the dialog
    // is closed and the script has run.
    whenModal<PictureInputDialog>([&](PictureInputDialog* dialog) {
        started = dialog->edtPictureNumber->text() + '/' + dialog->edtLeftMargin->text();
        dialog->edtPictureNumber->setText("7");
        dialog->edtLeftMargin->setText("300");
        dialog->btnOK->click();
    });
    tab.page->btnPicture->click();
    QCOMPARE(started, QStringLiteral("1/0"));
    // The marker replaces the text of the line; nothing of "text" is kept.
    QCOMPARE(tab.shown(), QStringList({"P7>300", "P3>40", "B5", ""}));
    QVERIFY(tab.page->modified);
    QVERIFY(!tab.grid->editor());

    tab.goTo(2);
    whenModal<PictureInputDialog>([&](PictureInputDialog* dialog) {
        started = dialog->edtPictureNumber->text() + '/' + dialog->edtLeftMargin->text();
        // Accepts the numbers as offered, so the line keeps its marker and just the starting
        // values are tested.
        dialog->btnOK->click();
    });
    QTest::keyClick(tab.grid, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(started, QStringLiteral("3/40"));

    // The barcode button on a picture makes it a barcode of that number.
    whenModal<PictureInputDialog>([&](PictureInputDialog* dialog) {
        started = dialog->lblPicture->text() + dialog->edtPictureNumber->text();
        // The same dialog serves both kinds of marker; a barcode has no margin, so that field is
        // hidden.
        QVERIFY(dialog->edtLeftMargin->isHidden());
        dialog->btnOK->click();
    });
    tab.page->btnBarcode->click();
    QCOMPARE(started, QStringLiteral("№ ШК:3"));
    // The number 3 is carried over, and the margin 40 is dropped with the picture.
    QCOMPARE(tab.shown(), QStringList({"P7>300", "B3", "B5", ""}));

    // And the picture button on a barcode a picture, margin 0.
    tab.goTo(3);
    answerNumbers("5", "0");
    tab.page->btnPicture->click();
    QCOMPARE(tab.shown(), QStringList({"P7>300", "B3", "P5>0", ""}));

    tab.apply();
    // The margin 300 goes out as 1 and 44. The second line shows that a marker changed in kind is
    // written with the code of its new kind.
    QCOMPARE(tab.w.emulator.caption(69), codeOf({10, 7, 1, 44}));
    QCOMPARE(tab.w.emulator.caption(70), codeOf({11, 3}));
}

void TestClishePage::doubleClickOnAMarkerEditsIt() {
    ClisheTab tab;
    tab.holdLines({"B5", "text"});
    tab.read();
    tab.goTo(1);
    // The script is set before the clicks, because the double click opens the dialog and waits for
    // it. The margin put into the dialog has no effect on a barcode line.
    answerNumbers("9", "0");
    const QRect cell = tab.grid->cellRect(1, 1);
    // What a double click delivers: a click, then the double click.
    QTest::mouseClick(tab.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(tab.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(tab.shown(), QStringList({"B9", "text"}));
    QVERIFY(tab.page->modified);
}

void TestClishePage::editorAndColumnTakeTheLineLength() {
    ClisheTab tab;
    tab.read();
    // The length is taken from what the register answered, the last answer if there are several,
    // so the test does not depend on one model's number.
    const QStringList answers = tab.w.calls({"get MaxCaptionLength"});
    QVERIFY(!answers.isEmpty());
    const int length = answers.constLast().section('=', 1).toInt();
    QVERIFY(length > 0);
    QCOMPARE(tab.grid->columnMaxLength(1), length);
    const int space = QFontMetrics(tab.grid->font()).horizontalAdvance(QLatin1Char(' '));
    // The column is as wide as a full line of spaces, plus 4 pixels. With 40 characters and spaces
    // 7 pixels wide that would be 284.
    QCOMPARE(tab.grid->columnWidth(1), length * space + 4);
    tab.goTo(1);
    QVERIFY(tab.grid->editor());
    QCOMPARE(tab.grid->editor()->maxLength(), length);
}

void TestClishePage::modelDecidesLinesAndToolBar_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<bool>("addLines");
    QTest::newRow("57") << 57 << 20 << true << true;
    QTest::newRow("72") << 72 << 6 << false << true;
    // 72 | 0x100 is 328; its low byte is 72, so it must be treated as model 72.
    QTest::newRow("72 in the low 8 bits") << (72 | 0x100) << 6 << false << true;
    QTest::newRow("75 lacks additional lines") << 75 << 20 << true << false;
}

void TestClishePage::modelDecidesLinesAndToolBar() {
    QFETCH(int, model);
    QFETCH(int, lines);
    QFETCH(bool, toolBar);
    QFETCH(bool, addLines);
    ClisheTab tab(model);
    // One step for each line and one for each of the nine values: 29 steps with 20 lines, 15 with
    // 6.
    QCOMPARE(tab.page->stepCount(), lines + 9);
    for (QToolButton* button : tab.page->findChildren<QToolButton*>())
        QCOMPARE(!button->isHidden(), toolBar);
    // Asks about the field relative to the page. Before the read the page itself may be disabled,
    // and a plain isEnabled would then be false for every model.
    QCOMPARE(tab.page->cbCountAddLinesReceipt->isEnabledTo(tab.page), addLines);
    QCOMPARE(tab.page->lblCountAddLinesReceipt->isEnabledTo(tab.page), addLines);
    tab.read();
    QCOMPARE(tab.w.purposes("CaptionPurpose").size(), lines);
    QCOMPARE(tab.grid->dataRows(), lines);
    // The key commands stay without the tool bar.
    tab.goTo(1);
    answerNumbers("2", "8");
    // The line has an editor at this point, so the command must also work from inside it.
    QTest::keyClick(tab.keyTarget(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(describe(tab.page->Line(1)), QStringLiteral("P2>8"));
}

void TestClishePage::settingsReadAndWritten() {
    ClisheTab tab;
    // The values differ from each other, so two fields mixed up would show in the checks below.
    const QList<std::pair<int, double>> values = {
        {66, 5}, {67, 6}, {174, 7}, {221, 8}, {210, 9}, {259, 20}, {260, 120}, {261, 35}, {285, 0}};
    for (const auto& [purpose, value] : values)
        tab.w.emulator.setValue(purpose, value);
    tab.read();
    HeaderLinesPage* p = tab.page;
    QCOMPARE(tab.control<QComboBox>("cbCountPrintLinesReceipt")->currentText(),
             QStringLiteral("5"));
    // Model 57 prints on the receipt tape only: it has no journal.
    QVERIFY(!tab.control<QComboBox>("cbCountPrintLinesJourn")->isEnabled() &&
            !tab.control<QLabel>("lblCountPrintLinesJourn")->isEnabled());
    QCOMPARE(tab.control<QComboBox>("cbCountPrintLinesSlip")->currentText(), QStringLiteral("7"));
    QCOMPARE(p->cbCountAddLinesReceipt->currentText(), QStringLiteral("8"));
    QCOMPARE(tab.control<QComboBox>("cbStartPrintLinesSlip")->currentText(), QStringLiteral("9"));
    QCOMPARE(p->cbHeaderLineCount->currentText(), QStringLiteral("20"));
    QCOMPARE(p->edtKnifeDist->Value(), 120);
    QCOMPARE(p->edtCombDist->Value(), 35);
    QVERIFY(!tab.control<QCheckBox>("chkPrintInService")->isChecked());
    QVERIFY(p->edtKnifeDist->isEnabled() && p->lblCombDist->isEnabled());
    QVERIFY(!p->modified);

    // The last item is "По умолчанию", which is stored as 99.
    p->cbHeaderLineCount->setCurrentIndex(p->cbHeaderLineCount->count() - 1);
    tab.control<QCheckBox>("chkPrintInService")->click();
    QVERIFY(p->modified);
    tab.apply();
    QVERIFY(tab.w.errors.isEmpty());
    QCOMPARE(tab.w.emulator.value(259), 99.0);
    QCOMPARE(tab.w.emulator.value(285), 1.0);
    // Choosing the default title lines disables the distance fields, but their values are still
    // written as they were.
    QCOMPARE(tab.w.emulator.value(260), 120.0);
    QCOMPARE(tab.w.emulator.value(66), 5.0);
}

void TestClishePage::defaultTitleLinesGreyDistances() {
    ClisheTab tab;
    tab.w.emulator.setValue(259, 3);
    // The register answers 260 and refuses 261, so the two distances need separate flags.
    tab.w.emulator.injectPurposeResult("GetValue", 261, NotSupported);
    tab.read();
    HeaderLinesPage* p = tab.page;
    QVERIFY(p->knifeDistSupported);
    QVERIFY(!p->combDistSupported);
    QVERIFY(p->edtKnifeDist->isEnabled() && p->lblKnifeDist->isEnabled());
    QVERIFY(!p->edtCombDist->isEnabled() && !p->lblCombDist->isEnabled());

    p->cbHeaderLineCount->setCurrentIndex(p->cbHeaderLineCount->count() - 1);
    QVERIFY(!p->edtKnifeDist->isEnabled() && !p->lblKnifeDist->isEnabled());
    QVERIFY(!p->edtCombDist->isEnabled());
    // Back to a number: the distance the register has becomes available again, while the one it
    // lacks stays disabled. Both conditions must hold for a field to be enabled.
    p->cbHeaderLineCount->setCurrentIndex(5);
    QVERIFY(p->edtKnifeDist->isEnabled() && p->lblKnifeDist->isEnabled());
    QVERIFY(!p->edtCombDist->isEnabled() && !p->lblCombDist->isEnabled());
}

// Read with the default choice, then read again (as after an import): the
// distances the register has still come back when a number is chosen.
void TestClishePage::distancesComeBackAfterAFreshRead() {
    ClisheTab tab;
    // 99 is the default choice, so the distance fields are disabled from the first read on.
    tab.w.emulator.setValue(259, 99);
    tab.read();
    HeaderLinesPage* p = tab.page;
    QVERIFY(!p->edtKnifeDist->isEnabled());
    tab.w.form->invalidatePages(true);
    QVERIFY(tab.w.errors.isEmpty());
    // The flags must come from what the register answers. Were they taken from the state of the
    // fields, this second read would find them disabled, and the distances would be lost for good.
    QVERIFY(p->knifeDistSupported && p->combDistSupported);
    QVERIFY(!p->edtKnifeDist->isEnabled());
    p->cbHeaderLineCount->setCurrentIndex(1);
    QVERIFY(p->edtKnifeDist->isEnabled() && p->edtCombDist->isEnabled());
}

void TestClishePage::catalogueListsEverySetting() {
    QList<CatalogueEntry> entries;
    // Model 72 has 6 lines, which keeps the positions below short: entries 0 to 5 are captions 69
    // to 74, and entries 6 to 14 the nine values in the order in which the page writes them.
    for (const CatalogueEntry& entry : wizardSettingsCatalogue(72)) {
        if (entry.page == QStringLiteral("Клише/реклама"))
            entries << entry;
    }
    QCOMPARE(entries.size(), 6 + 9);
    QCOMPARE(entries[0].selector, SettingSelector::Caption);
    QCOMPARE(entries[0].purpose, 69);
    QCOMPARE(entries[0].label, QStringLiteral("Строка клише 1"));
    QCOMPARE(entries[5].purpose, 74);
    QCOMPARE(entries[6].purpose, 66);
    QCOMPARE(entries[6].label, QStringLiteral("Количество строк:"));
    QCOMPARE(entries[11].purpose, 259);
    // Pairs the number stored in the register with the text of the item.
    QCOMPARE(entries[11].choices.constLast(), std::make_pair(99, QStringLiteral("По умолчанию")));
    QCOMPARE(entries[14].purpose, 285);
    QCOMPARE(entries[14].label, QStringLiteral("Печать в служебных сообщениях"));
}

// Every call of the read (20 lines, 9 values) fails in turn.
void TestClishePage::readSurvivesEachDeviceFault() {
    // 29 calls are 20 lines and 9 values, so the count also shows that no setting was left out of
    // the round.
    QCOMPARE(verifyReadSurvivesEachFault(57, "TSClishe").size(), 29);
}

void TestClishePage::writeSurvivesEachDeviceFault() {
    // One click on a check box marks the page modified, and the page then writes all 29 settings,
    // so each of them gets its turn to fail.
    const auto change = [](WizardFixture& w) {
        w.form->findChild<HeaderLinesPage*>()
            ->findChild<QCheckBox*>(QStringLiteral("chkPrintInService"))
            ->click();
    };
    QCOMPARE(verifyWriteSurvivesEachFault(57, "TSClishe", change).size(), 29);
}

// "Печать клише" prints the header lines (as many as "ЧЛ:" counts), the
// pictures and barcodes they refer to included; "Печать конца чека" the
// lines after them.
void TestClishePage::printButtonsPrintTheMarkers() {
    ClisheTab tab;
    QTemporaryDir dir;
    // A second client of the same emulator, used to store the picture and the barcode that the
    // markers will refer to as number 1.
    const EcrDriver driver(tab.w.emulator.dispatch());
    driver.put("FileName", makeBmp(dir, 48, 24));
    // Full scale without fitting keeps the picture at 48 by 24, the size expected on the tape
    // below.
    driver.put("Scale", 100.0);
    driver.put("AutoSize", false);
    QCOMPARE(driver.call("AddPictureFromFile"), 0);
    driver.put("BarcodeType", 2);
    driver.put("Barcode", QStringLiteral("4902030060503"));
    driver.put("BarcodeOptionsEx", 2);
    QCOMPARE(driver.call("PrintBarcode"), 0);
    tab.holdLines({"Магазин", "", "", "Спасибо"});
    tab.w.emulator.setValue(66, 3);
    tab.read();

    tab.goTo(2);
    answerNumbers("1", "24");
    tab.page->btnPicture->click();
    tab.goTo(3);
    answerNumbers("1", "0");
    tab.page->btnBarcode->click();
    // The buttons print what the register holds, so the markers have to be written before the
    // first click.
    tab.apply();
    QVERIFY(tab.w.errors.isEmpty());

    tab.w.form->btnPrintClishe->click();
    const QStringList header = tab.w.emulator.tape();
    // "Магазин" must be the very first line, so the preparations above may leave nothing on the
    // tape.
    QCOMPARE(header.constFirst(), QStringLiteral("Магазин"));
    QVERIFY(header.contains(QStringLiteral("[картинка №1, 48x24]")));
    QVERIFY(header.contains(QStringLiteral("[штрихкод №1]")));
    QVERIFY(!header.contains(QStringLiteral("Спасибо")));
    // The picture is printed 24 pixels (two characters) from the left.
    const qsizetype art = header.indexOf(QStringLiteral("[картинка №1, 48x24]")) + 1;
    // The picture's rows follow its caption on the tape. Two spaces are the margin, and the "#"
    // comes from the black left half of the image.
    QVERIFY(header.at(art).startsWith(QStringLiteral("  #")));

    tab.w.form->btnPrintAdvertising->click();
    QVERIFY(tab.w.errors.isEmpty());
    // The tape keeps growing, so the part already printed for the header is cut off.
    const QStringList trailer = tab.w.emulator.tape().mid(header.size());
    // Of 20 lines, 3 belong to the header, which leaves 17. The empty ones are printed too.
    QCOMPARE(trailer.size(), 17); // lines 4 to 20
    QCOMPARE(trailer.constFirst(), QStringLiteral("Спасибо"));
    QCOMPARE(tab.w.emulator.mode(), 4);
}

// As the test class is defined in this source file, its moc output is included below.
QTEST_MAIN(TestClishePage)
#include "tst_clishe_page.moc"

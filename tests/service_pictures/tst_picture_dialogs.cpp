// The picture array manager and the picture or barcode number dialog,
// against the emulated register.

#include "controls/DoubleNumberEdit.h"
#include "controls/IntNumberEdit.h"
#include "service/PictureArrayDialog.h"
#include "service/PictureInputDialog.h"
#include "support/EmulatedRegister.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ecr;

namespace {

// Drives two driver-backed dialogs through real clicks and key presses, then compares the emulated
// register's call log, the field texts and the errors gathered by the fixture. A modal dialog
// blocks the code that opens it, so a test first queues a script here as a polling timer and then
// triggers the dialog; the script fills it in and closes it from inside its event loop. The timers
// in this list are shared by the whole run, and cleanup empties it after each test so that a
// script nobody used cannot act on a later test's dialog.
QList<QPointer<QTimer>>& pendingScripts() {
    static QList<QPointer<QTimer>> timers;
    return timers;
}

// Runs script on the first modal dialog of type T that comes up.
template <class T> void whenModal(std::function<void(T*)> script) {
    // The timer polls because the dialog does not exist yet when the script is queued. Ticks that
    // find no modal dialog, or one of another type, do nothing and leave it running.
    auto* timer = new QTimer;
    pendingScripts() << timer;
    QObject::connect(timer, &QTimer::timeout, [timer, script] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the script runs: the script may spin the event loop, and another tick
            // would start it a second time. Deletion is deferred because this code is executing
            // inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            script(dialog);
        }
    });
    timer->start(5);
}

// Call this before the action that opens the file dialog. It also checks on each use that BMP is
// the sole filter offered.
void chooseFile(const QString& path) {
    whenModal<QFileDialog>([path](QFileDialog* dialog) {
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("BMP files (*.bmp)")});
        dialog->selectFile(path);
        // The cast is needed because accept() is protected in QFileDialog but public in QDialog.
        // The call is virtual, so the file dialog's own handling still runs.
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's "Open"
    });
}

// The left half is black and the right half white, which lets a test see on the tape where the
// picture was placed. The file name is fixed, so a second call with the same directory overwrites
// the first picture.
QString makeBmp(const QTemporaryDir& dir, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the image is saved.
    QPainter(&image).fillRect(0, 0, width / 2, height, Qt::black);
    const QString path = dir.filePath(QStringLiteral("logo.bmp"));
    image.save(path, "BMP");
    return path;
}

// The register is a base class so that it is built before the dialog that uses its driver and
// destroyed after it.
struct Manager : EmulatedRegister {
    Manager()
        : dialog(driver) {
        dialog.show();
        // Whatever opening the dialog logged is dropped, so calls() holds just what the test
        // itself causes.
        emulator.clearLog();
    }
    // Gives one entry per line of the info pane. An empty pane gives a list with one empty string,
    // not an empty list.
    QStringList info() const { return dialog.MInfo->toPlainText().split('\n'); }
    // The file choice is queued first, as the click does not return until the file dialog has
    // closed.
    void load(const QString& path) {
        chooseFile(path);
        dialog.btnAddPictureLineFromFile->click();
    }

    PictureArrayDialog dialog;
};

// Same base-before-member order as Manager. Barcode mode is set before the dialog is shown, and
// the window must be active before keys are sent, since focus depends on it.
struct InputDialog : EmulatedRegister {
    explicit InputDialog(bool barcode)
        : dialog(driver) {
        if (barcode)
            dialog.prepareForBarcode();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        emulator.clearLog();
    }

    PictureInputDialog dialog;
};

// Types keys: "\b" is Backspace, "\x7f" Delete, "^" Home, "$" End, "*" select all.
void typeKeys(QLineEdit* edit, const QString& keys) {
    // Keys go one at a time, so each is judged against the text left by the one before it.
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case '\b':
            QTest::keyClick(edit, Qt::Key_Backspace);
            break;
        case 0x7f:
            QTest::keyClick(edit, Qt::Key_Delete);
            break;
        case '^':
            QTest::keyClick(edit, Qt::Key_Home);
            break;
        case '$':
            QTest::keyClick(edit, Qt::Key_End);
            break;
        // Selects directly, without a key event, so "*" does not count as a key where a test
        // counts driver reads per key.
        case '*':
            edit->selectAll();
            break;
        default:
            QTest::keyClicks(edit, QString(key));
            break;
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test, except cleanup and the _data slots, which supply rows
// to the test of the same name. The .moc include at the end is required because a Q_OBJECT class
// is defined in a .cpp file.
class TestPictureDialogs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and after every data row.
    void cleanup() {
        int left = 0;
        for (const QPointer<QTimer>& timer : std::as_const(pendingScripts())) {
            // A script that ran has a timer that is either already deleted, making the QPointer
            // null, or stopped and awaiting deletion. One still active never met its dialog.
            if (timer && timer->isActive()) {
                ++left;
                delete timer;
            }
        }
        // Cleared before the comparison, because a failing QCOMPARE returns at once and would
        // leave stale entries for the next test.
        pendingScripts().clear();
        QCOMPARE(left, 0); // a dialog the test expected did not come up
    }

    void managerStartsReady();
    void arrayStateOfAnEmptyArray();
    void loadStatePrintAndDelete();
    void loadPassesScaleAndAutoSize();
    void cancelledFileDialogCallsNothing();
    void errorRules_data();
    void errorRules();
    void keyFilter_data();
    void keyFilter();
    void marginUpToThePrintLine();
    void pasteOutsideTheRulesIsUndone();
    void askPicture_data();
    void askPicture();
    void askBarcodeNumber();
};

void TestPictureDialogs::managerStartsReady() {
    Manager m;
    QCOMPARE(m.dialog.windowTitle(), QStringLiteral("Параметры оборудования"));
    QCOMPARE(m.dialog.cbAlignment->currentText(), QStringLiteral("Лево"));
    QCOMPARE(m.dialog.cbAlignment->count(), 3);
    QCOMPARE(m.dialog.edtScale->Value(), 100.0);
    QCOMPARE(m.dialog.edtPictureNumber->Value(), 1);
    QCOMPARE(m.dialog.edtLeftMargin->Value(), 0);
    QVERIFY(!m.dialog.chbAutoSize->isChecked());
    QVERIFY(m.dialog.MInfo->isReadOnly());
    QVERIFY(m.calls().isEmpty());
    // The close button ends the dialog as accepted, not rejected.
    m.dialog.btnClose->click();
    QCOMPARE(m.dialog.result(), int(QDialog::Accepted));
}

void TestPictureDialogs::arrayStateOfAnEmptyArray() {
    Manager m;
    m.dialog.btnGetStatusPictureArray->click();
    // No picture has a state: no state line.
    QCOMPARE(m.info(), QStringList({"Свободно байт: 65536", "Количество картинок: 0"}));
    // The state is still read from the driver when the count is 0; it is just not shown.
    QCOMPARE(m.calls(), QStringList({"call GetStatusPictureArray=0", "get Count=65536",
                                     "get PictureNumber=0", "get PictureState=2"}));
}

void TestPictureDialogs::loadStatePrintAndDelete() {
    Manager m;
    QTemporaryDir dir;
    const QString path = makeBmp(dir, 48, 24);
    // A value the load cannot produce in an empty array, so finding 1 afterwards proves that the
    // field was filled from the driver.
    m.dialog.edtPictureNumber->setValue(9);
    m.load(path);
    QVERIFY(m.errors.isEmpty());
    // The settings must reach the driver before the call, and the number is read back after it.
    // PictureNumber is never sent here: the driver assigns it.
    QCOMPARE(m.calls(),
             QStringList({"put AutoSize=false", "put Scale=100",
                          "put FileName=" + QDir::toNativeSeparators(path), "put ShowProgress=true",
                          "call AddPictureFromFile=0", "get PictureNumber=1"}));
    QCOMPARE(m.dialog.edtPictureNumber->Value(), 1);
    QCOMPARE(m.emulator.pictures().size(), 1);

    m.emulator.clearLog();
    m.dialog.btnGetStatusPicture->click();
    QCOMPARE(m.calls().constFirst(), QStringLiteral("put PictureNumber=1"));
    QCOMPARE(m.info(), QStringList({"Ширина: 48", "Высота: 24", "Состояние: добавлена полностью"}));

    m.dialog.btnGetStatusPictureArray->click();
    // The first line, free bytes, is skipped and its value left unchecked.
    QCOMPARE(m.info().mid(1), QStringList({"Количество картинок: 1",
                                           "Состояние последней картинки: добавлена полностью"}));

    m.emulator.clearLog();
    // The index in the list is sent unchanged as the Alignment value, here 2.
    m.dialog.cbAlignment->setCurrentIndex(2);
    m.dialog.btnPrintPicture->click();
    QVERIFY(m.errors.isEmpty());
    QCOMPARE(m.calls(), QStringList({"put PictureNumber=1", "put LeftMargin=0", "put Alignment=2",
                                     "call PrintPicture=0"}));
    // The tape holds a caption first and the picture's rows after it, so entry 1 is the top row.
    QCOMPARE(m.emulator.tape().constFirst(), QStringLiteral("[картинка №1, 48x24]"));
    // Right-aligned: the black left half ends where the print line does.
    QVERIFY(m.emulator.tape().at(1).startsWith(QStringLiteral("        ")));

    m.dialog.btnDeleteLastPicture->click();
    QVERIFY(m.emulator.pictures().isEmpty());
    // Loading twice into the emptied array numbers the pictures 1 and 2, so the field must end at
    // 2, the latest one.
    m.load(path);
    m.load(path);
    QCOMPARE(m.dialog.edtPictureNumber->Value(), 2);
    m.dialog.btnClearPictureArray->click();
    QVERIFY(m.emulator.pictures().isEmpty());
    QVERIFY(m.errors.isEmpty());
}

void TestPictureDialogs::loadPassesScaleAndAutoSize() {
    Manager m;
    QTemporaryDir dir;
    m.dialog.chbAutoSize->setChecked(true);
    m.dialog.edtScale->setValue(50);
    m.load(makeBmp(dir, 40, 20));
    QVERIFY(m.calls().contains(QStringLiteral("put AutoSize=true")));
    QVERIFY(m.calls().contains(QStringLiteral("put Scale=50")));
    // Auto-size fits the picture to the print line.
    const EcrDriver driver = m.driver;
    // The scale of 50 is sent as well, yet the stored width equals the print line's.
    QCOMPARE(m.emulator.pictures().constFirst().width, int(driver.getDouble("PixelLineLength")));
}

void TestPictureDialogs::cancelledFileDialogCallsNothing() {
    Manager m;
    whenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    m.dialog.btnAddPictureLineFromFile->click();
    // Not even the AutoSize and Scale puts may appear, so the file has to be chosen before the
    // driver is touched.
    QVERIFY(m.calls().isEmpty());
    QVERIFY(m.errors.isEmpty());
}

// The status buttons fail on any result but 0, the others only on a negative
// one; a failure shows the driver's description and changes nothing else.
void TestPictureDialogs::errorRules_data() {
    // The button column holds an object name, looked up with findChild, and method names the
    // driver call whose result is replaced by code.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("fails");
    QTest::newRow("array state, result 2") << "btnGetStatusPictureArray"
                                           << "GetStatusPictureArray" << 2 << true;
    QTest::newRow("array state, no connection") << "btnGetStatusPictureArray"
                                                << "GetStatusPictureArray" << -1 << true;
    QTest::newRow("picture state, result 2") << "btnGetStatusPicture"
                                             << "GetStatusPicture" << 2 << true;
    QTest::newRow("load, result 2") << "btnAddPictureLineFromFile"
                                    << "AddPictureFromFile" << 2 << false;
    QTest::newRow("load, no connection") << "btnAddPictureLineFromFile"
                                         << "AddPictureFromFile" << -1 << true;
    QTest::newRow("delete last, result 2") << "btnDeleteLastPicture"
                                           << "DeleteLastPicture" << 2 << false;
    QTest::newRow("delete last, no connection") << "btnDeleteLastPicture"
                                                << "DeleteLastPicture" << -1 << true;
    QTest::newRow("clear, result 2") << "btnClearPictureArray"
                                     << "ClearPictureArray" << 2 << false;
    QTest::newRow("clear, no connection") << "btnClearPictureArray"
                                          << "ClearPictureArray" << -1 << true;
    QTest::newRow("print, result 2") << "btnPrintPicture"
                                     << "PrintPicture" << 2 << false;
    QTest::newRow("print, no connection") << "btnPrintPicture"
                                          << "PrintPicture" << -1 << true;
}

void TestPictureDialogs::errorRules() {
    QFETCH(QString, button);
    QFETCH(QString, method);
    QFETCH(int, code);
    QFETCH(bool, fails);
    Manager m;
    QTemporaryDir dir;
    // Queued for the load rows alone; on other rows no file dialog opens, and cleanup would report
    // the unused script.
    if (method == QLatin1String("AddPictureFromFile"))
        chooseFile(makeBmp(dir, 16, 16));
    // Marker text that shows whether a failure overwrote the pane.
    m.dialog.MInfo->setPlainText(QStringLiteral("before"));
    m.emulator.injectResult(method, code);
    m.dialog.findChild<QPushButton*>(button)->click();
    // The log is copied before the next line, so the test's own read of the description cannot
    // appear in it.
    const QStringList calls = m.calls();
    const QString description = m.driver.getText("ResultDescription");
    QCOMPARE(m.errors, fails ? QStringList{description} : QStringList{});
    const QString failing = QStringLiteral("call %1=%2").arg(method).arg(code);
    QVERIFY(calls.contains(failing));
    if (fails) {
        // The description is read right after the failing call, then nothing.
        QCOMPARE(calls.mid(calls.size() - 2),
                 QStringList({failing, "get ResultDescription=" + description}));
        QCOMPARE(m.info(), QStringList{"before"});
    }
    // Checked on every row: the dialog must stay open and usable whether or not the call failed.
    QVERIFY(m.dialog.isVisible() && m.dialog.isEnabled());
}

void TestPictureDialogs::keyFilter_data() {
    QTest::addColumn<bool>("barcode");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    // "*" selects the 1, then 2 and 5 give 25. The 6 would make 256, above the 255 a quint8 holds,
    // so that key is refused.
    QTest::newRow("256 over the whole number leaves 25") << false << "1"
                                                         << "*256"
                                                         << "25"
                                                         << "";
    // The first Backspace leaves 1, the second empties the field and 1 is put back. It is
    // selected, so the next digit replaces it instead of being appended.
    QTest::newRow("erasing the number puts 1 back, selected") << false << "17"
                                                              << "$\b\b"
                                                              << "1"
                                                              << "1";
    QTest::newRow("erasing a barcode number puts 0 back") << true << "17"
                                                          << "$\b\b"
                                                          << "0"
                                                          << "0";
    // A refused key leaves the selection as it was, hence 5 is still selected; in the barcode row
    // below, the accepted 0 leaves nothing selected.
    QTest::newRow("picture 0 refused") << false << "5"
                                       << "*0"
                                       << "5"
                                       << "5";
    QTest::newRow("barcode 0 accepted") << true << "5"
                                        << "*0"
                                        << "0"
                                        << "";
    // From Home, two working Deletes would have emptied the field.
    QTest::newRow("Delete swallowed") << false << "12"
                                      << "^\x7f\x7f"
                                      << "12"
                                      << "";
    QTest::newRow("letters and signs refused") << false << "12"
                                               << "$a-+"
                                               << "12"
                                               << "";
    QTest::newRow("no fourth digit") << true << ""
                                     << "*100"
                                     << "100"
                                     << "";
    QTest::newRow("Backspace inside") << false << "123"
                                      << "$\b"
                                      << "12"
                                      << "";
}

void TestPictureDialogs::keyFilter() {
    QFETCH(bool, barcode);
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    InputDialog d(barcode);
    QLineEdit* edit = d.dialog.edtPictureNumber;
    // An empty start stands for 1, because toInt() on an empty string would give 0.
    d.dialog.setNumbers(start.isEmpty() ? 1 : start.toInt(), 0);
    edit->setFocus();
    typeKeys(edit, keys);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->selectedText(), selected);
    // The number field asks the driver nothing.
    QVERIFY(d.calls().isEmpty());
}

void TestPictureDialogs::marginUpToThePrintLine() {
    InputDialog d(false);
    const int width = int(d.driver.getDouble("PixelLineLength"));
    // Both the width and the width plus one must have three digits; the chopped text and the key
    // count below rely on it.
    QVERIFY(width >= 100 && width < 999);
    // Removes the test's own width read, which would upset the count at the end.
    d.emulator.clearLog();
    QLineEdit* edit = d.dialog.edtLeftMargin;
    edit->setFocus();
    const QString widest = QString::number(width);
    typeKeys(edit, "*" + widest);
    QCOMPARE(edit->text(), widest);
    typeKeys(edit, "*" + QString::number(width + 1));
    // With a width of 384, typing 385 stops at 38, as the final 5 would pass the limit.
    QCOMPARE(edit->text(), QString::number(width + 1).chopped(1));
    // Two digits are left, so the second Backspace already empties the field and brings back 0.
    // The third must end at 0 too.
    typeKeys(edit, "$\b\b\b");
    QCOMPARE(edit->text(), QStringLiteral("0"));
    // The width is asked at each key.
    const int keys = 2 * widest.size() + 3;
    // Two numbers of three digits and three Backspaces make 9 reads. End is also a key press but
    // adds none.
    QCOMPARE(d.calls().filter(QStringLiteral("get PixelLineLength")).size(), keys);
}

void TestPictureDialogs::pasteOutsideTheRulesIsUndone() {
    InputDialog d(false);
    QLineEdit* edit = d.dialog.edtPictureNumber;
    edit->setFocus();
    edit->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("999"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    // Cutting the whole number leaves the field empty, which brings back 1 just as erasing does.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("1"));
    edit->selectAll();
    // Set after the cut, since Ctrl+X puts its own text on the clipboard. This paste is within the
    // rules and must stay, so pasting as such is not blocked.
    QApplication::clipboard()->setText(QStringLiteral("42"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("42"));
}

void TestPictureDialogs::askPicture_data() {
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("margin");
    QTest::newRow("ОК takes the typed values") << true << 200 << 96;
    // 3 and 40 are the values askPicture passes in.
    QTest::newRow("Отмена keeps the values") << false << 3 << 40;
}

void TestPictureDialogs::askPicture() {
    QFETCH(bool, confirm);
    QFETCH(int, number);
    QFETCH(int, margin);
    EmulatedRegister r;
    QString shown;
    // Capturing by reference works because the script runs while AskPicture is still waiting, with
    // these locals alive.
    whenModal<PictureInputDialog>([&](PictureInputDialog* dialog) {
        // Recorded before any typing, to prove that the caller's values are what the dialog opens
        // with.
        shown = dialog->windowTitle() + '|' + dialog->edtPictureNumber->text() + '|' +
                dialog->edtLeftMargin->text();
        QVERIFY(!dialog->edtLeftMargin->isHidden());
        // The same values are typed on both rows, so the cancel row shows that edits are discarded
        // and not merely absent.
        typeKeys(dialog->edtPictureNumber, "*200");
        typeKeys(dialog->edtLeftMargin, "*96");
        QTest::keyClick(dialog, confirm ? Qt::Key_Return : Qt::Key_Escape);
    });
    quint8 pictureNumber = 3;
    int leftMargin = 40;
    QCOMPARE(AskPicture(r.driver, pictureNumber, leftMargin), confirm);
    QCOMPARE(shown, QStringLiteral("Параметры оборудования|3|40"));
    QCOMPARE(int(pictureNumber), number);
    QCOMPARE(leftMargin, margin);
}

void TestPictureDialogs::askBarcodeNumber() {
    EmulatedRegister r;
    whenModal<PictureInputDialog>([&](PictureInputDialog* dialog) {
        QVERIFY(dialog->edtLeftMargin->isHidden() && dialog->lblLeftMargin->isHidden());
        QCOMPARE(dialog->lblPicture->text(), QStringLiteral("№ ШК:"));
        QCOMPARE(dialog->edtPictureNumber->text(), QStringLiteral("5"));
        // 0 is a valid barcode number, unlike a picture number, and has to reach the caller as 0.
        typeKeys(dialog->edtPictureNumber, "*0");
        dialog->btnOK->click();
    });
    quint8 number = 5;
    QVERIFY(AskBarcodeNumber(r.driver, number));
    QCOMPARE(int(number), 0);
    // A second script is needed because each one serves a single dialog. Cancelling returns false
    // and leaves the 0 from the first call in place.
    whenModal<PictureInputDialog>([](PictureInputDialog* dialog) { dialog->btnCancel->click(); });
    QVERIFY(!AskBarcodeNumber(r.driver, number));
    QCOMPARE(int(number), 0);
}

// Supplies main() with a QApplication, which the widgets, the clipboard and the modal dialog
// lookup need.
QTEST_MAIN(TestPictureDialogs)
#include "tst_picture_dialogs.moc"

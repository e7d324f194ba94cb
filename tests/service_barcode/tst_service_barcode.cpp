// The barcode editor and the barcode array manager against the emulated register.

#include "controls/IntNumberEdit.h"
#include "service/BarcodeArrayDialog.h"
#include "service/BarcodeEditor.h"
#include "support/EmulatedRegister.h"
#include "support/WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ecr;

namespace {
// A negative result. The sign matters: the array manager takes a positive code from a change as
// success.
constexpr int DeviceFault = -3838;
// What DeleteBarcode answers when the array holds nothing.
constexpr int ArrayEmpty = -22;

// Answers the next modal dialog of type T with action; a dialog of another
// type is rejected, so that a failing test does not hang.
template <class T> void answerModal(std::function<void(T*)> action, bool& answered) {
    // Arm this before the click that opens the dialog: the click does not return until the dialog
    // closes. The flag is captured by reference, so it must outlive the timer, and it is worth
    // testing only after the click.
    answered = false;
    // A timer of 0 ms fires when an event loop next runs, which is the loop of the modal dialog
    // itself. By then the dialog is on the screen and can be worked from here.
    QTimer::singleShot(0, [action, &answered] {
        // If no dialog is open this is null, both casts give null, and the flag stays false for
        // the caller's check to catch.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<T*>(modal)) {
            answered = true;
            action(dialog);
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            other->reject();
        }
    });
}

// Adds a barcode to the register's array through the driver, as the editor would.
void addBarcode(EmulatedRegister& reg, const QString& data) {
    // These values are what the editor sends for a QR code with "add static". With
    // BarcodeOptionsEx at 2, PrintBarcode stores the barcode in the array instead of printing it.
    reg.driver.put("BarcodeType", 84);
    reg.driver.put("Barcode", data);
    reg.driver.put("BarcodeOptionsEx", 2);
    // A failing QCOMPARE leaves only this helper; the calling test runs on with the failure
    // recorded.
    QCOMPARE(reg.driver.call("PrintBarcode"), 0);
}

QStringList memoLines(const BarcodeArrayDialog& manager) {
    // Splitting an empty memo gives one empty line, not none. The callers therefore use value(1),
    // which returns an empty string when there is no second line.
    return manager.MInfo->toPlainText().split(QLatin1Char('\n'));
}
} // namespace

// The first half drives the barcode editor, the second the array manager, both on a driver backed
// by the emulated register. The usual order is to set up the dialog, clear the log, press one
// button, and compare the logged driver calls with the tape, the array and the error list.
// Clearing the log just before the press keeps the setup calls out of the comparison.
class TestServiceBarcode : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    // --- the barcode editor -------------------------------------------------

    void windowFollowsTheType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("height");
        // The height is 144 for the common fields above, the height of the type's own group, and
        // 85 for the buttons below: 374 for QR, 454 for PDF-417 and 318 for EAN-13.
        QTest::newRow("QR") << 0 << "grpQR" << 144 + 145 + 85;
        QTest::newRow("PDF-417") << 1 << "grpPDF" << 144 + 225 + 85;
        QTest::newRow("EAN-13") << 2 << "grpEAN" << 144 + 89 + 85;
    }

    void windowFollowsTheType() {
        QFETCH(int, type);
        QFETCH(QString, group);
        QFETCH(int, height);
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        QCOMPARE(editor.cbBarcode->currentIndex(), 0);
        // The editor opens on QR, so this is the height of that type before anything is chosen.
        QCOMPARE(editor.height(), 144 + 145 + 85);
        editor.cbBarcode->setCurrentIndex(type);
        QCOMPARE(editor.height(), height);
        // Lets pending layout and show events run before visibility and positions are looked at.
        QCoreApplication::processEvents();
        // Exactly one group may show: the loop also fails if the group of the previous type stays
        // visible.
        for (QGroupBox* box : {editor.grpQR, editor.grpPDF, editor.grpEAN})
            QCOMPARE(box->isVisible(), box->objectName() == group);
        auto* shown = editor.findChild<QGroupBox*>(group);
        // Each group takes the same place under the common fields, and the two checks below keep
        // the button under the group and inside the window.
        QCOMPARE(shown->y(), 144);
        QVERIFY(editor.btn1->geometry().bottom() < height);
        QVERIFY(shown->geometry().bottom() < editor.btn1->y());
        // Opening the editor and changing the type must not touch the register; only the buttons
        // do.
        QVERIFY(reg.calls().isEmpty());
    }

    void printQRSendsPropertiesInOrder() {
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        editor.edtBarcode->setText(QStringLiteral("Привет"));
        editor.cbAlign->setCurrentIndex(1);
        editor.edtScale->setValue(250);
        editor.edtVersion->setValue(5);
        editor.cbEncode->setCurrentIndex(1);     // UTF-8
        editor.cbEncodeMode->setCurrentIndex(2); // 8-битный режим
        editor.edtQRCorr->setValue(2);
        reg.emulator.clearLog();
        QTest::mouseClick(editor.btn1, Qt::LeftButton);
        // The order is part of the test, since the driver keeps properties between calls.
        // BarcodeOptions is built up by reading it back and adding: UTF-8 gives 1, then mode index
        // 2 adds 256 + 2, which makes 259. The version travels in Height.
        QCOMPARE(reg.calls(), (QStringList{
                                  "put BarcodeOptionsEx=0",
                                  QStringLiteral("put Barcode=Привет"),
                                  "put BarcodeType=84",
                                  "put Alignment=1",
                                  "put Scale=250",
                                  "get BarcodeType=84",
                                  "put BarcodeOptions=0",
                                  "put Height=5",
                                  "put BarcodeOptions=1",
                                  "put CorrectionLevel=2",
                                  "get BarcodeOptions=1",
                                  "put BarcodeOptions=259",
                                  "call PrintBarcode=0",
                                  "get ResultCode=0",
                              }));
        QVERIFY(reg.errors.isEmpty());
        // Printing leaves the editor open for another try; only adding closes it.
        QVERIFY(editor.isVisible());
        QCOMPARE(reg.emulator.tape().value(0), QStringLiteral("[штрихкод QR: Привет]"));
        // Printing with BarcodeOptionsEx at 0 puts nothing into the array.
        QVERIFY(reg.emulator.barcodes().isEmpty());
    }

    void pdfOptionSums_data() {
        QTest::addColumn<bool>("proportions");
        QTest::addColumn<bool>("rows");
        QTest::addColumn<bool>("columns");
        QTest::addColumn<bool>("autoCorrection");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<int>("packing");
        QTest::addColumn<QStringList>("options");
        // Each option adds its value to what is read back: 1 for free proportions, 2 for rows, 4
        // for columns. The packing adds 256 plus its index, so 7 + 257 = 264.
        QTest::newRow("free proportions, rows, columns, text packing")
            << false << true << true << false << false << 1
            << QStringList{
                   "put BarcodeOptions=0", "get BarcodeOptions=0", "put BarcodeOptions=1",
                   "get BarcodeOptions=1", "put BarcodeOptions=3", "get BarcodeOptions=3",
                   "put BarcodeOptions=7", "get BarcodeOptions=7", "put BarcodeOptions=264"};
        // Ticked proportions add nothing, because that bit stands for the unticked box. The
        // packing is added even at index 0, as 256.
        QTest::newRow("only the packing")
            << true << false << false << false << false << 0
            << QStringList{"put BarcodeOptions=0", "get BarcodeOptions=0",
                           "put BarcodeOptions=256"};
        // Automatic correction adds 16 (7 + 16 = 23), inversion adds 128 (23 + 128 = 151), and
        // packing index 3 adds 259, which gives 410.
        QTest::newRow("every option, numeric packing")
            << false << true << true << true << true << 3
            << QStringList{
                   "put BarcodeOptions=0",  "get BarcodeOptions=0",   "put BarcodeOptions=1",
                   "get BarcodeOptions=1",  "put BarcodeOptions=3",   "get BarcodeOptions=3",
                   "put BarcodeOptions=7",  "get BarcodeOptions=7",   "put BarcodeOptions=23",
                   "get BarcodeOptions=23", "put BarcodeOptions=151", "get BarcodeOptions=151",
                   "put BarcodeOptions=410"};
    }

    void pdfOptionSums() {
        QFETCH(bool, proportions);
        QFETCH(bool, rows);
        QFETCH(bool, columns);
        QFETCH(bool, autoCorrection);
        QFETCH(bool, invert);
        QFETCH(int, packing);
        QFETCH(QStringList, options);
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        // The type is chosen first, so that the PDF-417 fields are the ones in use.
        editor.cbBarcode->setCurrentIndex(1);
        editor.chkUseProp->setChecked(proportions);
        editor.chkRows->setChecked(rows);
        editor.chkCols->setChecked(columns);
        editor.chkCorrAuto->setChecked(autoCorrection);
        editor.chkInvert->setChecked(invert);
        editor.cbPackMode->setCurrentIndex(packing);
        editor.edtPDFCorr->setValue(4);
        editor.edtRows->setValue(12);
        editor.edtCols->setValue(5);
        editor.edtBarcodeProp->setValue(7);
        editor.edtPixelProp->setValue(250);
        reg.emulator.clearLog();
        editor.btn1->click();
        // The numbers after the options are sent in all three rows, even where the box for rows or
        // columns is unticked; the option bits alone differ.
        const QStringList expected = QStringList{"get BarcodeType=10"} + options +
                                     QStringList{"put CorrectionLevel=4",
                                                 "put BarcodeRows=12",
                                                 "put BarcodeColumns=5",
                                                 "put BarcodeProportions=7",
                                                 "put BarcodePixelProportions=250",
                                                 "call PrintBarcode=0"};
        const QStringList calls = reg.calls();
        // Only the part from the type being read back is compared here. The calls before it are
        // the common ones, checked next.
        QCOMPARE(calls.mid(calls.indexOf("get BarcodeType=10"), expected.size()), expected);
        // The text was not set in this test, so 4902030060503 is what the editor starts with.
        QCOMPARE(calls.mid(0, 3), (QStringList{"put BarcodeOptionsEx=0",
                                               "put Barcode=4902030060503", "put BarcodeType=10"}));
        QVERIFY(reg.errors.isEmpty());
    }

    void eanOptions_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("autoCheckDigit");
        QTest::addColumn<bool>("digits");
        QTest::addColumn<QStringList>("tape");
        // Twelve digits are given and the thirteenth is computed. The digits at odd places add up
        // to 15, those at even places to 14; 15 + 3 * 14 = 57, and 3 is missing to 60. So the
        // barcode ends in 3.
        QTest::newRow("check digit computed, digits printed")
            << "490203006050" << true << true
            << QStringList{"[штрихкод EAN-13: 4902030060503]", "4902030060503"};
        // All thirteen digits are given and must be taken as they are, and no line of digits
        // follows on the tape.
        QTest::newRow("check digit given, no digits")
            << "4902030060503" << false << false << QStringList{"[штрихкод EAN-13: 4902030060503]"};
    }

    void eanOptions() {
        QFETCH(QString, data);
        QFETCH(bool, autoCheckDigit);
        QFETCH(bool, digits);
        QFETCH(QStringList, tape);
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        editor.cbBarcode->setCurrentIndex(2);
        editor.edtBarcode->setText(data);
        editor.chkAutoCRC->setChecked(autoCheckDigit);
        editor.chkPrintDigits->setChecked(digits);
        reg.emulator.clearLog();
        editor.btn1->click();
        // "put BarcodeOptions=" is in the filter to show that EAN-13 does not send it, as it is
        // absent from the expected list. The equals sign keeps BarcodeOptionsEx out.
        QCOMPARE(
            reg.calls({"get BarcodeType", "put BarcodeControlCode", "put PrintBarcodeText",
                       "put BarcodeOptions=", "call"}),
            (QStringList{
                "get BarcodeType=2",
                QStringLiteral("put BarcodeControlCode=%1").arg(autoCheckDigit ? "true" : "false"),
                QStringLiteral("put PrintBarcodeText=%1").arg(digits ? 1 : 0),
                "call PrintBarcode=0"}));
        QCOMPARE(reg.emulator.tape(), tape);
        QVERIFY(reg.errors.isEmpty());
    }

    void addOrPrint_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("optionsEx");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("fieldEnabled");
        // BarcodeOptionsEx tells the driver what to do with the barcode: 0 prints it, 1 adds it as
        // dynamic and 2 as static.
        QTest::newRow("print") << "btn1" << 1 << 0 << false << true;
        // A dynamic barcode greys the text field, yet its text is still sent, as the expected
        // calls show.
        QTest::newRow("add dynamic") << "btnSave" << 0 << 1 << true << false;
        QTest::newRow("add static") << "btnSave" << 1 << 2 << true << true;
    }

    void addOrPrint() {
        QFETCH(QString, button);
        QFETCH(int, style);
        QFETCH(int, optionsEx);
        QFETCH(bool, closes);
        QFETCH(bool, fieldEnabled);
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        editor.cbBarcodeStyle->setCurrentIndex(style);
        QCOMPARE(editor.edtBarcode->isEnabled(), fieldEnabled);
        reg.emulator.clearLog();
        QTest::mouseClick(editor.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(reg.calls({"put BarcodeOptionsEx", "put Barcode="}),
                 (QStringList{QStringLiteral("put BarcodeOptionsEx=%1").arg(optionsEx),
                              "put Barcode=4902030060503"}));
        QVERIFY(reg.errors.isEmpty());
        // Adding ends the dialog as accepted, and printing keeps it open.
        QCOMPARE(editor.isVisible(), !closes);
        if (closes)
            QCOMPARE(editor.result(), int(QDialog::Accepted));
        // "closes" also tells whether the barcode was added, so one flag decides both the array
        // here and the tape below.
        QCOMPARE(reg.emulator.barcodes(), closes ? QStringList{"4902030060503"} : QStringList());
        // Adding prints nothing: the tape is empty exactly when the barcode went into the array.
        QCOMPARE(reg.emulator.tape().isEmpty(), closes);
    }

    void deviceErrorNamesTheBadParameter_data() {
        QTest::addColumn<int>("injected");
        QTest::addColumn<QString>("message");
        // With 0 injected the emulator judges the data itself and refuses 4902030060504, whose
        // check digit should be 3.
        QTest::newRow("wrong check digit") << 0
                                           << QStringLiteral("Некорректное значение параметра\r\n"
                                                             "Barcode: неверная контрольная "
                                                             "цифра EAN-13");
        // An empty message means that the expected text is put together from the driver after the
        // fault.
        QTest::newRow("device fault") << DeviceFault << QString();
    }

    void deviceErrorNamesTheBadParameter() {
        QFETCH(int, injected);
        QFETCH(QString, message);
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        editor.cbBarcode->setCurrentIndex(2);
        // The digits end in 4 instead of 3. Automatic check digits are left as the editor sets
        // them.
        editor.edtBarcode->setText(QStringLiteral("4902030060504"));
        reg.emulator.injectResult("PrintBarcode", injected);
        editor.btnSave->click();
        QCOMPARE(reg.errors.size(), 1);
        // The editor shows the result text and the text for the bad parameter, joined by a line
        // break. Reading both from the driver keeps this row free of their wording.
        const QString expected = message.isEmpty()
                                     ? reg.driver.getText("ResultDescription") + "\r\n" +
                                           reg.driver.getText("BadParamDescription")
                                     : message;
        QCOMPARE(reg.errors[0], expected);
        // After an error the dialog must be usable again, with the user's text still in the field.
        QVERIFY(editor.isVisible() && editor.isEnabled());
        QVERIFY(reg.emulator.barcodes().isEmpty());
        QCOMPARE(editor.edtBarcode->text(), QStringLiteral("4902030060504"));

        // The settings are kept: mended, the same dialog adds the barcode.
        reg.emulator.clearInjections();
        editor.edtBarcode->setText(QStringLiteral("4902030060503"));
        editor.btnSave->click();
        // Still the one error from before: the second press added none.
        QCOMPARE(reg.errors.size(), 1);
        QCOMPARE(reg.emulator.barcodes(), QStringList{"4902030060503"});
    }

    void rowsCanBeTyped() {
        EmulatedRegister reg;
        BarcodeEditor editor(reg.driver);
        editor.show();
        editor.cbBarcode->setCurrentIndex(1);
        // Rows from 3 to 90: 10 to 29 can be typed digit by digit.
        editor.edtRows->setFocus();
        editor.edtRows->selectAll();
        // The first key leaves 1 in the field, below the minimum of 3. It has to be allowed as a
        // step on the way to 12, or no number from 10 to 29 could be typed.
        QTest::keyClicks(editor.edtRows, "12");
        QCOMPARE(editor.edtRows->text(), QStringLiteral("12"));
        // 129 would be above 90 and no further digit could mend it, so the key is refused.
        QTest::keyClick(editor.edtRows, Qt::Key_9);
        QCOMPARE(editor.edtRows->text(), QStringLiteral("12"));
    }

    // --- the barcode array manager -----------------------------------------

    void stateShowsTwoLines() {
        EmulatedRegister reg;
        addBarcode(reg, "first");
        addBarcode(reg, "second");
        BarcodeArrayDialog manager(reg.driver);
        manager.show();
        QCOMPARE(manager.windowTitle(), QStringLiteral("Параметры оборудования"));
        // The manager asks the register nothing on opening; the memo fills on the first press.
        QVERIFY(manager.MInfo->toPlainText().isEmpty());
        reg.emulator.clearLog();
        manager.btnGetStatusPictureArray->click();
        const QStringList calls = reg.calls();
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls[0], QStringLiteral("call GetBarcodeArrayState=0"));
        QVERIFY(calls[1].startsWith("get Count="));
        // After GetBarcodeArrayState the driver holds the free bytes in Count and the number of
        // barcodes in PictureNumber.
        QCOMPARE(calls[2], QStringLiteral("get PictureNumber=2"));
        // mid(10) cuts off "get Count=", which is ten characters, so the test does not depend on
        // how many bytes the emulator has free.
        QCOMPARE(memoLines(manager),
                 (QStringList{QStringLiteral("Свободно байт: ") + calls[1].mid(10),
                              QStringLiteral("Количество ШК: 2")}));
        QVERIFY(reg.errors.isEmpty());
    }

    void deleteWritesCountToPictureNumberFirst() {
        EmulatedRegister reg;
        addBarcode(reg, "first");
        addBarcode(reg, "second");
        BarcodeArrayDialog manager(reg.driver);
        manager.show();
        reg.emulator.clearLog();
        manager.btnDeleteLastPicture->click();
        const QStringList calls = reg.calls();
        const QString count = calls.value(1).mid(10);
        // The state must be asked first, because the value put into PictureNumber is the Count it
        // has just answered. DeleteBarcode comes only after that.
        QCOMPARE(calls.mid(0, 4),
                 (QStringList{"call GetBarcodeArrayState=0", "get Count=" + count,
                              "put PictureNumber=" + count, "call DeleteBarcode=0"}));
        // A successful change is followed by a fresh state, so the memo shows the array after the
        // deletion.
        QCOMPARE(calls.value(4), QStringLiteral("call GetBarcodeArrayState=0"));
        QCOMPARE(reg.emulator.barcodes(), QStringList{"first"});
        QCOMPARE(memoLines(manager).value(1), QStringLiteral("Количество ШК: 1"));
    }

    void clearAsksNothingAndRefreshes() {
        EmulatedRegister reg;
        addBarcode(reg, "first");
        BarcodeArrayDialog manager(reg.driver);
        manager.show();
        reg.emulator.clearLog();
        // A question box would start its own event loop and hold this click, as nothing here is
        // set up to answer one.
        manager.btnClearPictureArray->click();
        QCOMPARE(reg.calls({"call"}),
                 (QStringList{"call ClearBarcodeArray=0", "call GetBarcodeArrayState=0"}));
        QVERIFY(reg.emulator.barcodes().isEmpty());
        QCOMPARE(memoLines(manager).value(1), QStringLiteral("Количество ШК: 0"));
    }

    // The error rule: the state fails on any code but 0, a change only on a
    // negative one; a failure shows the driver's text and leaves the memo.
    void errorRule_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QStringList>("methodsCalled");
        const QString state = "call GetBarcodeArrayState";
        // 3 is positive, but for the state any code except 0 is a failure, so the values it
        // answered are not shown.
        QTest::newRow("state answering 3")
            << "btnGetStatusPictureArray"
            << "GetBarcodeArrayState" << 3 << true << QStringList{state + "=3"};
        // The same kind of code from a change counts as success: no error is shown and the state
        // is asked again.
        QTest::newRow("clear answering a positive code")
            << "btnClearPictureArray"
            << "ClearBarcodeArray" << 5 << false
            << QStringList{"call ClearBarcodeArray=5", state + "=0"};
        // After a failed clear the state is not asked, so the list ends with the failing call.
        QTest::newRow("clear failing")
            << "btnClearPictureArray"
            << "ClearBarcodeArray" << DeviceFault << true
            << QStringList{QStringLiteral("call ClearBarcodeArray=%1").arg(DeviceFault)};
        // Deleting needs the state first. If that fails, DeleteBarcode is not called at all.
        QTest::newRow("delete: state answering 3")
            << "btnDeleteLastPicture"
            << "GetBarcodeArrayState" << 3 << true << QStringList{state + "=3"};
        QTest::newRow("delete answering a positive code")
            << "btnDeleteLastPicture"
            << "DeleteBarcode" << 1 << false
            << QStringList{state + "=0", "call DeleteBarcode=1", state + "=0"};
        QTest::newRow("delete failing")
            << "btnDeleteLastPicture"
            << "DeleteBarcode" << DeviceFault << true
            << QStringList{state + "=0", QStringLiteral("call DeleteBarcode=%1").arg(DeviceFault)};
        // The clear itself succeeds and only the refresh fails. The user sees one error, and the
        // memo keeps the old count although the array has been emptied.
        QTest::newRow("refresh after a change failing")
            << "btnClearPictureArray"
            << "GetBarcodeArrayState" << DeviceFault << true
            << QStringList{"call ClearBarcodeArray=0",
                           QStringLiteral("%1=%2").arg(state).arg(DeviceFault)};
    }

    void errorRule() {
        QFETCH(QString, button);
        QFETCH(QString, method);
        QFETCH(int, code);
        QFETCH(bool, fails);
        QFETCH(QStringList, methodsCalled);
        EmulatedRegister reg;
        addBarcode(reg, "first");
        BarcodeArrayDialog manager(reg.driver);
        manager.show();
        // Fills the memo first, so that a memo left alone can be told from one that was emptied.
        manager.btnGetStatusPictureArray->click();
        const QString memo = manager.MInfo->toPlainText();
        reg.emulator.clearLog();
        // Injected only now, after the first state call, which had to succeed.
        reg.emulator.injectResult(method, code);
        manager.findChild<QPushButton*>(button)->click();
        QCOMPARE(reg.calls({"call"}), methodsCalled);
        QCOMPARE(reg.errors.size(), fails ? 1 : 0);
        if (fails) {
            // Here the result text stands alone, without the text for the bad parameter that the
            // editor adds.
            QCOMPARE(reg.errors[0], reg.driver.getText("ResultDescription"));
            QCOMPARE(manager.MInfo->toPlainText(), memo);
        }
        QVERIFY(manager.isVisible() && manager.isEnabled());

        // The next press works again.
        reg.emulator.clearInjections();
        manager.btnGetStatusPictureArray->click();
        // The error list grows over the whole test, so an unchanged size means that this press
        // raised nothing new.
        QCOMPARE(reg.errors.size(), fails ? 1 : 0);
        QCOMPARE(memoLines(manager).size(), 2);
    }

    void deletingFromAnEmptyArrayIsReported() {
        EmulatedRegister reg;
        BarcodeArrayDialog manager(reg.driver);
        manager.show();
        manager.btnDeleteLastPicture->click();
        // The state of an empty array is no failure, so the manager goes on to DeleteBarcode, and
        // it is the register that refuses.
        QCOMPARE(reg.calls({"call DeleteBarcode"}),
                 QStringList{QStringLiteral("call DeleteBarcode=%1").arg(ArrayEmpty)});
        QCOMPARE(reg.errors, QStringList{QStringLiteral("Массив пуст")});
    }

    void addThroughTheEditor_data() {
        QTest::addColumn<bool>("add");
        QTest::newRow("added") << true;
        QTest::newRow("cancelled") << false;
    }

    void addThroughTheEditor() {
        QFETCH(bool, add);
        EmulatedRegister reg;
        BarcodeArrayDialog manager(reg.driver);
        manager.show();
        bool answered = false;
        // Set up before the button is pressed, since the editor runs modally inside that click.
        answerModal<BarcodeEditor>(
            [add](BarcodeEditor* editor) {
                editor->edtBarcode->setText(QStringLiteral("through the editor"));
                (add ? editor->btnSave : editor->btnClose)->click();
            },
            answered);
        // Clearing the log here keeps it to the calls of the editor and of the refresh after it.
        reg.emulator.clearLog();
        manager.btnAddBarcode->click();
        QVERIFY(answered);
        const QStringList refreshed = {"call GetBarcodeArrayState=0"};
        // The state is refreshed on cancel too; only the PrintBarcode call depends on the answer.
        QCOMPARE(reg.calls({"call"}),
                 add ? QStringList{"call PrintBarcode=0"} + refreshed : refreshed);
        QCOMPARE(reg.emulator.barcodes(), add ? QStringList{"through the editor"} : QStringList());
        QCOMPARE(memoLines(manager).value(1), QStringLiteral("Количество ШК: %1").arg(add ? 1 : 0));
        // The editor must be gone once it closes. Left as a child of the manager, one more would
        // pile up with every press.
        QVERIFY(manager.findChildren<BarcodeEditor*>().isEmpty());
        QVERIFY(reg.errors.isEmpty());
    }

    void theWindowOpensTheManager() {
        WizardFixture w;
        w.show();
        w.emulator.clearLog();
        bool answered = false;
        answerModal<BarcodeArrayDialog>(
            [](BarcodeArrayDialog* manager) {
                // Run inside the manager's own modal loop; closing it at the end lets the click on
                // the main window return.
                manager->btnGetStatusPictureArray->click();
                manager->btnClose->click();
            },
            answered);
        w.form->btnBarcodeManager->click();
        QVERIFY(answered);
        // Opening the manager from the wizard adds no calls of its own: the single one comes from
        // the button pressed in the lambda.
        QCOMPARE(w.calls({"call"}), QStringList{"call GetBarcodeArrayState=0"});
        QVERIFY(w.errors.isEmpty());
        // The main window must take input again after the manager has closed.
        QVERIFY(w.form->isEnabled());
    }
};

QTEST_MAIN(TestServiceBarcode)
#include "tst_service_barcode.moc"

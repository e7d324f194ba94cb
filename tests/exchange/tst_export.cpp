// Export of settings: the exchange file's bytes, the skipped answers, the
// pictures, the dialogs of the settings window and device errors at each call.

#include "ExchangeTestSupport.h"
#include "core/CodePage.h"
#include "core/EcrError.h"
#include "core/IniFile.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/SettingsSelectionDialog.h"
#include "framework/ControlHelpers.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"
#include "settings/SettingsSelectionModel.h"
#include "support/WizardFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace ecr;

namespace {

// A register and the core export with the progress window, as the settings
// window runs it.
struct Register {
    // The lambda exists because the options need their model set before the emulator is built. The
    // emulator is declared ahead of the driver, so it is ready when dispatch() is called here and
    // it outlives the driver on destruction.
    explicit Register(int model = 57)
        : emulator([model] {
            ecremu::Options options;
            options.model = model;
            return options;
        }())
        , driver(emulator.dispatch()) {}
    ecremu::Emulator emulator;
    EcrDriver driver;

    // The progress window lives just as long as this call, so it is gone before a test goes on,
    // also when the export throws. An EcrError passes through to the caller, and the file is not
    // read then.
    QByteArray exportFile(const QString& path, const SettingsSelection& selection) {
        ExchangeProgressWindow progress;
        writeSettingsFile(driver, path, selection, progress);
        return fileBytes(path);
    }
    // The ECR section this register writes, with the clock taken out.
    QByteArray header() const {
        // The register's own answers are used instead of literals, so the expected text fits
        // whatever model the test chose. The date and time marks have to match what withoutClock()
        // puts in their place.
        return "[ECR]\r\nModelNumber=" + QByteArray::number(driver.getInt("Model")) +
               "\r\nModelDescription=" + WideToAnsi(driver.getText("UDescription")) +
               "\r\nSerialNumber=" + driver.getText("SerialNumber").toLatin1() +
               "\r\nVersion=" + driver.getText("ROMVersion").toLatin1() + '.' +
               QByteArray::number(driver.getInt("UBuild")) +
               "\r\nCodePage=1251\r\nFiscal=No\r\nDate=<date>\r\nTime=<time>\r\n";
    }
};

// Just the flag is set and the purpose sets stay as constructed, so the export must act on the
// flag by itself.
SettingsSelection everything() {
    SettingsSelection selection;
    selection.everythingSelected = true;
    return selection;
}

// Counts up from 0 to the lowest value purpose the register lacks. The loop has no upper bound, so
// it relies on the emulator having such a gap.
int firstMissingValue(const ecremu::Emulator& emulator) {
    int purpose = 0;
    while (emulator.hasValue(purpose))
        ++purpose;
    return purpose;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for its
// namesake, which then runs once per row.
class TestExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row, so what one settings window left in the registry
    // does not reach the next.
    void init() { clearWizardRegistry(); }
    void knownStateByteForByte_data();
    void knownStateByteForByte();
    void skippedAndRefusedAnswers_data();
    void skippedAndRefusedAnswers();
    void everythingAttemptsEveryPurposeOnce();
    void picturesWithTheirTerminators();
    void pictureArrayMissingOrEmpty_data();
    void pictureArrayMissingOrEmpty();
    void olderFileDeletedFirst();
    void onlyTheTaxesGroup();
    void cancelledDialogsLeaveNoFile_data();
    void cancelledDialogsLeaveNoFile();
    void modelWithoutPictureNodeStillExportsPictures();
    void deviceErrorAtEachCall_data();
    void deviceErrorAtEachCall();

private:
    // Shared by all tests of the class and removed with it. File names must therefore differ
    // between tests and rows, or one export would find the file of another.
    QTemporaryDir dir;
};

// The same two numbers are expected in both notations, because the file follows the user's locale
// and not a fixed format.
void TestExport::knownStateByteForByte_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QByteArray>("decimals");
    QTest::newRow("Russian: decimal comma")
        << QLocale(QLocale::Russian, QLocale::Russia) << QByteArray("13=1,5\r\n14=12,25\r\n");
    QTest::newRow("English: decimal point")
        << QLocale(QLocale::English, QLocale::UnitedStates) << QByteArray("13=1.5\r\n14=12.25\r\n");
}

void TestExport::knownStateByteForByte() {
    QFETCH(QLocale, locale);
    QFETCH(QByteArray, decimals);
    // A default-constructed QLocale is a copy of the current default, so it must be taken before
    // setDefault(). The guard puts it back even when a failing QCOMPARE returns early.
    const QLocale previous;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });

    Register reg;
    reg.emulator.setValue(11, 2);
    reg.emulator.setValue(13, 1.5);
    reg.emulator.setValue(14, 12.25);
    reg.emulator.setValue(202, 1234);
    // The three captions cover what a plain key=value line would lose or confuse: control
    // characters, spaces at both ends, and quotes inside Cyrillic text.
    reg.emulator.setCaption(69, QStringLiteral("A\nB\tC"));
    reg.emulator.setCaption(70, QStringLiteral("  spaced  "));
    reg.emulator.setCaption(71, QStringLiteral("Жук \"в\" ёлке"));
    // A purpose the register does not have is selected as well. It must leave no line in the file
    // and must not stop the export.
    const int missing = firstMissingValue(reg.emulator);
    SettingsSelection selection;
    for (int purpose : {11, 13, 14, 202, missing})
        selection.valuePurposes.set(purpose);
    for (int purpose : {69, 70, 71})
        selection.captionPurposes.set(purpose);

    const QByteArray file = reg.exportFile(dir.filePath(QTest::currentDataTag()), selection);
    // A control character is written as 0x7F followed by the character plus 0x20: line feed 0x0A
    // becomes '*' (0x2A) and tab 0x09 becomes ')' (0x29). Inner quotes are not escaped, and the
    // Cyrillic bytes are those of code page 1251, for example C6 F3 EA for "Жук".
    QCOMPARE(withoutClock(file),
             reg.header() + "[Values]\r\n11=2\r\n" + decimals +
                 "202=1234\r\n[Captions]\r\n69=\"A\x7f*B\x7f)C\"\r\n70=\"  spaced  \"\r\n"
                 "71=\"\xc6\xf3\xea \"\xe2\" \xb8\xeb\xea\xe5\"\r\n");
}

void TestExport::skippedAndRefusedAnswers_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("skipped");
    for (int code : {-6, -12, -3839, -3840, -3841})
        QTest::addRow("%d skipped", code) << code << true;
    // -4056 stops an export, while the import tests expect the same code to be skipped. The two
    // lists must not be merged.
    for (int code : {-3837, -3838, -3905, -4056, -1})
        QTest::addRow("%d refused", code) << code << false;
}

void TestExport::skippedAndRefusedAnswers() {
    QFETCH(int, code);
    QFETCH(bool, skipped);
    for (const char* method : {"GetValue", "GetCaption"}) {
        Register reg;
        const bool value = QByteArray(method) == "GetValue";
        // The faulty purpose is the middle one of three. Its neighbours then show whether the
        // export went on after the answer or stopped there.
        reg.emulator.injectPurposeResult(method, value ? 13 : 70, code);
        SettingsSelection selection;
        selection.valuePurposes.set(11).set(13).set(14);
        selection.captionPurposes.set(69).set(70).set(71);
        const QString path = dir.filePath(QStringLiteral("skip%1%2").arg(code).arg(method));
        try {
            reg.exportFile(path, selection);
            // Reached when the export did not throw, which is right for skipped codes alone.
            QVERIFY(skipped);
        } catch (const EcrError& error) {
            QVERIFY(!skipped);
            QCOMPARE(error.message(), lastDescription(reg.emulator));
            QVERIFY(!error.message().isEmpty());
            // A failed export writes no file.
            QVERIFY(!QFile::exists(path));
            // Goes on to the other method, since there is no file to look into after a refusal.
            continue;
        }
        const IniFile file = IniFile::load(path);
        const QStringList values = value ? QStringList{"11"} : QStringList{"11", "13", "14"};
        // Just the skipped codes get this far. With GetValue, 13 drops out of 11, 13, 14. With
        // GetCaption the values stay complete and 70 drops out of 69, 70, 71.
        QCOMPARE(file.keys(ValuesSection), skipped && value ? (QStringList{"11", "14"}) : values);
        if (!value)
            QCOMPARE(file.keys(CaptionsSection),
                     skipped ? (QStringList{"69", "71"}) : QStringList{"69"});
        QVERIFY(!progressWindowShown());
    }
}

void TestExport::everythingAttemptsEveryPurposeOnce() {
    Register reg;
    // The log is emptied after the register is set up, so the purposes counted below come from the
    // export.
    reg.emulator.clearLog();
    const QByteArray file = reg.exportFile(dir.filePath("everything.xch"), everything());
    QList<int> values;
    QList<int> captions;
    for (const ecremu::CallRecord& record : reg.emulator.log()) {
        if (record.kind == ecremu::CallRecord::Put && record.member == "ValuePurpose")
            values << record.value.toInt();
        if (record.kind == ecremu::CallRecord::Put && record.member == "CaptionPurpose")
            captions << record.value.toInt();
    }
    // Value purposes start at 0, hence the + 1: 0 to 346 makes 347 attempts. A purpose the
    // register lacks is still asked for, because the selection does not know what the register
    // has.
    QCOMPARE(values.size(), LastExportValuePurpose + 1);
    QCOMPARE(values.first(), 0);
    QCOMPARE(values.last(), 346);
    // The count equals the last purpose because one is left out: 0 to 302 would be 303 captions,
    // and without 249 there are 302.
    QCOMPARE(captions.size(), LastExportCaptionPurpose);
    QVERIFY(!captions.contains(249));
    QCOMPARE(captions.last(), 302);
    QVERIFY(methodCalls(reg.emulator).contains("GetStatusPictureArray=0"));
    // Every setting the register has is in the file, with its value.
    const IniFile ini = IniFile::fromBytes(file);
    // Checks both directions: a purpose the register has must have text in the file, and one it
    // lacks must have none.
    for (int purpose = 0; purpose <= LastExportValuePurpose; ++purpose)
        QCOMPARE(!ini.value(ValuesSection, QString::number(purpose)).isEmpty(),
                 reg.emulator.hasValue(purpose));
    QCOMPARE(ini.value(CaptionsSection, "69"), reg.emulator.caption(69));
}

// A picture is written as a header, one record per row in hex, and an empty value that closes it.
// The keys count on through all pictures: 8 by 3 takes keys 1 to 5, so the next header is key 6. A
// row 16 wide needs two bytes, hence 0F0F.
void TestExport::picturesWithTheirTerminators() {
    Register reg(56);
    addPicture(reg.driver, pictureRecords(8, 3, 0xA5));
    addPicture(reg.driver, pictureRecords(16, 1, 0x0F));
    SettingsSelection selection;
    selection.special.set(SpecialPictures);
    reg.emulator.clearLog();
    const QByteArray file = reg.exportFile(dir.filePath("pictures.xch"), selection);
    QCOMPARE(withoutClock(file), reg.header() +
                                     "[Pictures]\r\n1=PICTURE;8;3\r\n2=A5\r\n3=A5\r\n4=A5\r\n5=\r\n"
                                     "6=PICTURE;16;1\r\n7=0F0F\r\n8=\r\n");
    // One BeginReport and EndReport pair is expected per picture, but a single ClearOutput at the
    // very end. header() has read properties from the driver by now, so the last entry holds
    // because methodCalls() leaves property reads out.
    const QStringList calls = methodCalls(reg.emulator);
    QCOMPARE(calls.first(), QString("GetStatusPictureArray=0"));
    QCOMPARE(calls.count("BeginReport=0"), 2);
    QCOMPARE(calls.count("EndReport=0"), 2);
    QCOMPARE(calls.last(), QString("ClearOutput=0"));
    QVERIFY(reg.emulator.logLines().contains("put ReportType=21"));
    QVERIFY(reg.emulator.logLines().contains("put ShowProgress=false"));
}

void TestExport::pictureArrayMissingOrEmpty_data() {
    QTest::addColumn<bool>("noArray");
    QTest::newRow("no picture array (-12)") << true;
    QTest::newRow("no pictures") << false;
}

void TestExport::pictureArrayMissingOrEmpty() {
    QFETCH(bool, noArray);
    Register reg(56);
    if (noArray)
        reg.emulator.injectResult("GetStatusPictureArray", -12);
    const QByteArray file = reg.exportFile(dir.filePath(QTest::currentDataTag()), everything());
    QVERIFY(file.contains("[Captions]"));
    QVERIFY(!file.contains("[Pictures]"));
    // ClearOutput belongs to an array that was obtained. An empty array still has to be released,
    // while after -12 there is nothing to clear. Neither case is an error or leaves an empty
    // [Pictures] section.
    QCOMPARE(methodCalls(reg.emulator).contains("ClearOutput=0"), !noArray);
}

void TestExport::olderFileDeletedFirst() {
    const QString path = dir.filePath("older.xch");
    // The old file holds a key and a section that the new export does not write. They would
    // survive if the settings were merged into the existing file.
    writeFile(path, "[Values]\r\n500=1\r\n[Old]\r\nx=1\r\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    Register reg;
    SettingsSelection selection;
    selection.valuePurposes.set(11);
    const QByteArray file = reg.exportFile(path, selection);
    QVERIFY(!file.contains("500=") && !file.contains("[Old]"));
    QVERIFY(file.contains("\r\n11="));
    // The old file was readable by others. The new one must not take over that permission, which
    // shows that it is created anew and not rewritten in place.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
}

void TestExport::onlyTheTaxesGroup() {
    WizardFixture w(56);
    w.show();
    const QString path = dir.filePath("taxes.xch");
    // The first Space on the root has to clear the whole tree, and the second then ticks the taxes
    // group alone. Without the first step the other groups would be exported too.
    const auto onlyTaxes = [](SettingsSelectionDialog* dialog) {
        QTreeView* tree = dialog->TVSettings;
        tree->setCurrentIndex(tree->model()->index(0, 0));
        QTest::keyClick(tree, Qt::Key_Space);
        tree->setCurrentIndex(dialog->settingsModel()->find("Налоги"));
        QTest::keyClick(tree, Qt::Key_Space);
    };
    // The answers must be in place before the click, because the dialogs open and close while
    // click() runs. They are used in the order in which the dialogs appear.
    ModalScript script({acceptSelection(onlyTaxes), chooseFile(path)});
    w.form->btnExport->click();
    QCOMPARE(script.unanswered(), 0);
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    const IniFile file = IniFile::load(path);
    QStringList expected;
    for (int purpose = 9; purpose <= 30; ++purpose) {
        // The group covers purposes 9 and 15 to 30, so 10 to 14 are passed over. Purposes this
        // model lacks leave no key and are not expected. The list is built in rising order, as
        // keys() is compared in file order.
        if ((purpose == 9 || purpose >= 15) && w.emulator.hasValue(purpose))
            expected << QString::number(purpose);
    }
    QVERIFY(!expected.isEmpty());
    QCOMPARE(file.keys(ValuesSection), expected);
    QVERIFY(!file.hasSection(CaptionsSection));
    QVERIFY(!file.hasSection(PicturesSection));
    // The header is written whatever is selected: model number, description, serial number,
    // version, code page, fiscal mark, date and time make eight keys.
    QCOMPARE(file.keys(EcrSection).size(), 8);
}

void TestExport::cancelledDialogsLeaveNoFile_data() {
    QTest::addColumn<bool>("inSelection");
    QTest::newRow("selection dialog") << true;
    QTest::newRow("save dialog") << false;
}

void TestExport::cancelledDialogsLeaveNoFile() {
    QFETCH(bool, inSelection);
    WizardFixture w;
    w.show();
    w.emulator.clearLog();
    // Earlier tests have left files in the shared directory, so the number of files is compared
    // and not an empty listing.
    const int filesBefore = int(QDir(dir.path()).entryList(QDir::Files).size());
    ModalScript script(inSelection ? QList<ModalScript::Answer>{cancelDialog()}
                                   : QList<ModalScript::Answer>{acceptSelection(), cancelDialog()});
    w.form->btnExport->click();
    QCOMPARE(script.unanswered(), 0);
    QVERIFY(w.errors.isEmpty());
    // Asking for the model is the sole access to the register. The settings must not be read until
    // both dialogs have been accepted.
    QCOMPARE(w.calls(), QStringList{"get Model=57"});
    QCOMPARE(int(QDir(dir.path()).entryList(QDir::Files).size()), filesBefore);
    QVERIFY(w.form->isEnabled());
}

// The selection tree of this model offers no pictures node, yet an export of everything still asks
// for the picture array. The answer -12 then means that there are no pictures, not that the export
// failed.
void TestExport::modelWithoutPictureNodeStillExportsPictures() {
    WizardFixture w(57);
    w.show();
    w.emulator.injectResult("GetStatusPictureArray", -12);
    const QString path = dir.filePath("model57.xch");
    bool fifteenNodes = false;
    ModalScript script({acceptSelection([&](SettingsSelectionDialog* dialog) {
                            const QAbstractItemModel* groups = dialog->TVSettings->model();
                            // The fourteen rows lie under the root, which is itself the fifteenth
                            // node.
                            fifteenNodes = groups->rowCount(groups->index(0, 0)) == 14;
                        }),
                        chooseFile(path)});
    w.emulator.clearLog();
    w.form->btnExport->click();
    QVERIFY(fifteenNodes);
    QVERIFY(w.errors.isEmpty());
    QVERIFY(methodCalls(w.emulator).contains("GetStatusPictureArray=-12"));
    const IniFile file = IniFile::load(path);
    QVERIFY(file.hasSection(CaptionsSection) && !file.hasSection(PicturesSection));
}

// The output needs clearing once the picture array has been obtained. A fault in
// GetStatusPictureArray or before it must therefore end without ClearOutput, and a later one with
// it.
void TestExport::deviceErrorAtEachCall_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("clearsOutput");
    QTest::newRow("GetValue") << "GetValue" << false;
    QTest::newRow("GetCaption") << "GetCaption" << false;
    QTest::newRow("GetStatusPictureArray") << "GetStatusPictureArray" << false;
    QTest::newRow("BeginReport") << "BeginReport" << true;
    QTest::newRow("GetRecord") << "GetRecord" << true;
    QTest::newRow("EndReport") << "EndReport" << true;
}

void TestExport::deviceErrorAtEachCall() {
    QFETCH(QString, method);
    QFETCH(bool, clearsOutput);
    WizardFixture w(56);
    // One picture is needed, or BeginReport, GetRecord and EndReport would not be called and their
    // faults would not show.
    addPicture(EcrDriver(w.emulator.dispatch()), pictureRecords(8, 2, 0xFF));
    w.show();
    const QString path = dir.filePath("fault-" + method + ".xch");
    // The fault is set after the window is shown, so that it meets the export and not the opening
    // of the window.
    w.emulator.injectResult(method, -1);
    w.emulator.clearLog();
    {
        // The block ends this script before the second one is created below, so the two do not
        // both answer dialogs.
        ModalScript script({acceptSelection(), chooseFile(path)});
        w.form->btnExport->click();
    }
    QCOMPARE(w.errors.size(), 1);
    QCOMPARE(w.errors.first(), lastDescription(w.emulator));
    QCOMPARE(methodCalls(w.emulator).last() == "ClearOutput=0", clearsOutput);
    QVERIFY(!progressWindowShown());
    QVERIFY(w.form->isEnabled() && w.form->btnExport->isEnabled());
    // No half file, and no temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("fault-" + method),
             QStringList());

    // The export runs again once the register answers.
    w.emulator.clearInjections();
    // The list still holds the first failure and has to be emptied for the check after the second
    // export.
    w.errors.clear();
    const QString second = dir.filePath("again-" + method + ".xch");
    ModalScript again({acceptSelection(), chooseFile(second)});
    w.form->btnExport->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QVERIFY(again.unexpectedDialogs.isEmpty());
    // Pictures come last in the file: a header, two rows and the closing empty value. A complete
    // ending shows that the failed run left nothing in the register that disturbs the next one.
    QVERIFY(fileBytes(second).endsWith("\r\n1=PICTURE;8;2\r\n2=FF\r\n3=FF\r\n4=\r\n"));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestExport)
#include "tst_export.moc"

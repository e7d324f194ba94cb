// Import of settings: file order, the skipped answers, pictures, damaged
// files, round trips through export, and the settings window's import.

#include "ExchangeTestSupport.h"
#include "core/EcrError.h"
#include "core/IniFile.h"
#include "exchange/ExchangeWindows.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"
#include "settings/ImportSettings.h"
#include "support/WizardFixture.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace ecr;

namespace {

// A register that takes import files as raw bytes and can list its settings, so tests compare its
// state before and after. As members are built in order of declaration, the emulator must stay
// ahead of the driver that uses it.
struct Register {
    explicit Register(int model = 57)
        : emulator([model] {
            ecremu::Options options;
            options.model = model;
            return options;
        }())
        , driver(emulator.dispatch()) {}
    ecremu::Emulator emulator;
    EcrDriver driver;

    // Imports bytes as the settings window does once the file is chosen;
    // the error message when the import stopped.
    std::optional<QString> importBytes(const QByteArray& bytes) {
        try {
            // The whole file is converted to a plan before the driver is used. A file with a bad
            // number or key is thus refused while the register is still untouched.
            const ImportPlan plan = readImportPlan(IniFile::fromBytes(bytes));
            ExchangeProgressWindow progress;
            writeImportPlan(driver, plan, progress);
            // No value means success, which keeps it apart from a failure whose message is empty.
            return std::nullopt;
        } catch (const EcrError& error) {
            // Just EcrError is turned into a message. Another exception would leave the function
            // and fail the test.
            return error.message();
        }
    }
    // The clock is taken out, so two exports made at different moments can be compared byte for
    // byte.
    QByteArray exportAll(const QString& path) {
        SettingsSelection selection;
        selection.everythingSelected = true;
        ExchangeProgressWindow progress;
        writeSettingsFile(driver, path, selection, progress);
        return withoutClock(fileBytes(path));
    }
    // Every value and caption purpose the register has, with its setting.
    QMap<QString, QVariant> settings() const {
        // Reads the emulator directly and not through the driver. The damaged-file test calls this
        // after the import and still expects an empty call log.
        QMap<QString, QVariant> all;
        // 400 lies above the last purposes an export asks for, 346 for values and 302 for
        // captions, so a stray write a little beyond them is noticed too.
        for (int purpose = 0; purpose <= 400; ++purpose) {
            if (emulator.hasValue(purpose))
                all.insert(QStringLiteral("value %1").arg(purpose), emulator.value(purpose));
            if (emulator.hasCaption(purpose))
                all.insert(QStringLiteral("caption %1").arg(purpose), emulator.caption(purpose));
        }
        return all;
    }
};

// The purposes a section of the file names (keys that are numbers).
QSet<QString> namedSettings(const QByteArray& bytes) {
    // The names are built like the keys of Register::settings(), for example "value 13" or
    // "caption 69", so the two can be matched directly. Keys that do not convert to an int name no
    // setting and are left out.
    QSet<QString> named;
    const IniFile file = IniFile::fromBytes(bytes);
    for (const auto& [section, kind] : {std::pair{ValuesSection, QStringLiteral("value %1")},
                                        std::pair{CaptionsSection, QStringLiteral("caption %1")}}) {
        for (const QString& key : file.keys(section)) {
            bool ok = false;
            const int purpose = key.toInt(&ok);
            if (ok)
                named.insert(kind.arg(purpose));
        }
    }
    return named;
}

QByteArray garbage(int size, quint32 seed) {
    // A fixed seed gives the same bytes in each run, so a failing row can be repeated.
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

} // namespace

// Most tests feed bytes straight to the import through Register, and the last ones go through the
// settings window. Both look at the emulator's call log, because the order and the absence of
// calls matter as much as the final values.
class TestImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and data row, so that no settings window starts with what an earlier
    // one stored.
    void init() { clearWizardRegistry(); }
    void onlyAnEcrSectionMakesNoDriverCall();
    void valuesThenCaptionsInFileOrder();
    void decimalSeparatorOfTheUser_data();
    void decimalSeparatorOfTheUser();
    void skippedAndRefusedAnswers_data();
    void skippedAndRefusedAnswers();
    void fileFromAnotherModel();
    void picturesOpenedAndClosedByEmptyValues();
    void picturesEdgeCases_data();
    void picturesEdgeCases();
    void damagedFilesWriteNothingTheyDoNotHold_data();
    void damagedFilesWriteNothingTheyDoNotHold();
    void roundTripThroughExport_data();
    void roundTripThroughExport();
    void windowReadsItsPagesAgain();
    void cancelledDialogChangesNothing();
    void deviceErrorAtEachCall_data();
    void deviceErrorAtEachCall();

private:
    QTemporaryDir dir;
};

void TestImport::onlyAnEcrSectionMakesNoDriverCall() {
    Register reg;
    reg.emulator.clearLog();
    // The foreign model number does not stop the import. The [ECR] section is information and
    // leads neither to a comparison with the register nor to a write.
    QCOMPARE(reg.importBytes("[ECR]\r\nModelNumber=99\r\nSerialNumber=1\r\n"), std::nullopt);
    QCOMPARE(reg.emulator.logLines(), QStringList());
}

void TestImport::valuesThenCaptionsInFileOrder() {
    const RussianLocale russian;
    Register reg;
    reg.emulator.clearLog();
    // The sections are in reverse and the keys do not rise. Values must still be written before
    // captions, while the order inside a section is that of the file: 14 before 13, and 70 before
    // 69.
    QCOMPARE(reg.importBytes("[Captions]\r\n70=\"  two\x7f*lines  \"\r\n69=\"\xc6\xf3\xea\"\r\n"
                             "[Values]\r\n14=3\r\n13=2,5\r\n[ECR]\r\nModelNumber=1\r\n"),
             std::nullopt);
    QCOMPARE(
        reg.emulator.logLines(),
        (QStringList{"put ValuePurpose=14", "put Value=3", "call SetValue=0", "put ValuePurpose=13",
                     "put Value=2.5", "call SetValue=0", "put CaptionPurpose=70",
                     "put Caption=  two\nlines  ", "call SetCaption=0", "put CaptionPurpose=69",
                     QString::fromUtf8("put Caption=Жук"), "call SetCaption=0"}));
    QCOMPARE(reg.emulator.value(13), 2.5);
    QCOMPARE(reg.emulator.caption(70), QString("  two\nlines  "));
}

void TestImport::decimalSeparatorOfTheUser_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("converts");
    QTest::newRow("comma locale") << QLocale(QLocale::Russian, QLocale::Russia) << true;
    QTest::newRow("point locale") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
}

void TestImport::decimalSeparatorOfTheUser() {
    QFETCH(QLocale, locale);
    QFETCH(bool, converts);
    // Holds the current default and must be taken before the change below. The guard restores it
    // on an early return as well.
    const QLocale previous;
    QLocale::setDefault(locale);
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    Register reg;
    reg.emulator.clearLog();
    const auto error = reg.importBytes("[Values]\r\n14=3\r\n13=1,5\r\n");
    if (converts) {
        QCOMPARE(error, std::nullopt);
        QCOMPARE(reg.emulator.value(13), 1.5);
    } else {
        QCOMPARE(error.value_or(QString()),
                 QString("строка 3: '1,5' не является правильным числом"));
        // The file is refused as a whole: not even the first value is written.
        QCOMPARE(reg.emulator.logLines(), QStringList());
    }
}

void TestImport::skippedAndRefusedAnswers_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("skipped");
    // -4056 is skipped here but refused by the export, so this list differs from the export's on
    // purpose.
    for (int code : {-6, -12, -3839, -3840, -3841, -4056})
        QTest::addRow("%d skipped", code) << code << true;
    for (int code : {-3837, -3838, -3905, -1})
        QTest::addRow("%d refused", code) << code << false;
}

void TestImport::skippedAndRefusedAnswers() {
    QFETCH(int, code);
    QFETCH(bool, skipped);
    Register reg;
    // Purpose 13 stands between two other values, with a caption after them. 14 must be written in
    // both cases, while 11 and caption 69 are reached only when the answer is skipped.
    reg.emulator.injectPurposeResult("SetValue", 13, code);
    const auto error =
        reg.importBytes("[Values]\r\n14=3\r\n13=4\r\n11=2\r\n[Captions]\r\n69=\"x\"\r\n");
    QCOMPARE(reg.emulator.value(14), 3.0);
    QCOMPARE(reg.emulator.value(11) == 2.0, skipped);
    QCOMPARE(reg.emulator.caption(69) == "x", skipped);
    if (skipped) {
        QCOMPARE(error, std::nullopt);
    } else {
        QVERIFY(error && !error->isEmpty());
        // The driver's description, then the refused setting and what was
        // written before it.
        QVERIFY2(error->startsWith(lastDescription(reg.emulator) +
                                   "\nНе записано: значение 13, строка 3 файла.\n"
                                   "Уже записаны: значений 1 из 3, текстов 0 из 1."),
                 qPrintable(*error));
    }

    // A new register keeps the values written above and the first injected answer out of the
    // caption check.
    Register captions;
    captions.emulator.injectPurposeResult("SetCaption", 70, code);
    const auto captionError = captions.importBytes("[Captions]\r\n70=\"a\"\r\n71=\"b\"\r\n");
    QCOMPARE(captionError.has_value(), !skipped);
    QCOMPARE(captions.emulator.caption(71) == "b", skipped);
}

void TestImport::fileFromAnotherModel() {
    const RussianLocale russian;
    Register reg(24);
    // Looks for the lowest value purpose this model lacks, so the test needs no fixed number. The
    // search relies on there being such a gap.
    int missing = 0;
    while (reg.emulator.hasValue(missing))
        ++missing;
    // A precondition: without purpose 13 the file would hold nothing this model can take, and the
    // check below would have no subject.
    QVERIFY(reg.emulator.hasValue(13));
    // The unknown value comes before 13 and the unknown caption after it. The import has to pass
    // over both without an error and still write 13.
    const QByteArray file = "[ECR]\r\nModelNumber=57\r\n[Values]\r\n" +
                            QByteArray::number(missing) +
                            "=1\r\n13=4,5\r\n[Captions]\r\n999=\"x\"\r\n";
    QCOMPARE(reg.importBytes(file), std::nullopt);
    QCOMPARE(reg.emulator.value(13), 4.5);
    QVERIFY(!reg.emulator.hasValue(missing));
}

void TestImport::picturesOpenedAndClosedByEmptyValues() {
    Register reg(56);
    // A picture that is already in the register. It has to disappear, because an import replaces
    // the pictures and does not add to them.
    addPicture(reg.driver, pictureRecords(8, 1, 0x11));
    const QStringList first = pictureRecords(8, 1, 0xAA);
    const QStringList second = pictureRecords(16, 1, 0x55);
    // addPicture() makes driver calls of its own, which must not be mixed with those of the
    // import.
    reg.emulator.clearLog();
    QCOMPARE(reg.importBytes(("[Pictures]\r\n1=" + first[0] + "\r\n2=" + first[1] +
                              "\r\n3=\r\n4=" + second[0] + "\r\n5=" + second[1] + "\r\n6=\r\n")
                                 .toLatin1()),
             std::nullopt);
    QCOMPARE(
        methodCalls(reg.emulator),
        (QStringList{"ClearPictureArray=0", "BeginAdd=0", "SetRecord=0", "SetRecord=0", "EndAdd=0",
                     "BeginAdd=0", "SetRecord=0", "SetRecord=0", "EndAdd=0", "ClearOutput=0"}));
    QVERIFY(reg.emulator.logLines().contains("put RecordType=3"));
    QVERIFY(reg.emulator.logLines().contains("put ShowProgress=false"));
    const QList<ecremu::PictureInfo> pictures = reg.emulator.pictures();
    // Two and not three: the earlier picture was cleared.
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(pictures[0].bits, QByteArray("\xAA"));
    QCOMPARE(pictures[1].width, 16);
    QVERIFY(pictures[1].complete);
}

void TestImport::picturesEdgeCases_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("injected");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("fails");
    // When the register has no picture array, the section is skipped without an error. No record
    // is sent, and ClearOutput is not called because nothing was opened.
    QTest::newRow("no picture array (-12)")
        << QByteArray("1=PICTURE;8;1\r\n2=FF\r\n3=\r\n") << "ClearPictureArray"
        << QStringList{"ClearPictureArray=-12"} << false;
    // Records that do not make whole pictures are refused before the
    // register's pictures are cleared.
    QTest::newRow("last picture not closed")
        << QByteArray("1=PICTURE;8;1\r\n2=FF\r\n") << "" << QStringList{} << true;
    // An empty value closes a picture, so it cannot come before the first header.
    QTest::newRow("first value empty")
        << QByteArray("1=\r\n2=PICTURE;8;1\r\n") << "" << QStringList{} << true;
    // A [Pictures] section without keys makes no call at all. In particular the pictures in the
    // register are not cleared.
    QTest::newRow("only keys of other sections") << QByteArray("") << "" << QStringList{} << false;
}

void TestImport::picturesEdgeCases() {
    QFETCH(QByteArray, section);
    QFETCH(QString, injected);
    QFETCH(QStringList, calls);
    QFETCH(bool, fails);
    Register reg(56);
    if (!injected.isEmpty())
        reg.emulator.injectResult(injected, -12);
    reg.emulator.clearLog();
    const auto error = reg.importBytes("[Pictures]\r\n" + section);
    QCOMPARE(error.has_value(), fails);
    QCOMPARE(methodCalls(reg.emulator), calls);
}

// The damaged files are cut from a real export or made by hand. The rows do not say whether the
// import succeeds, as the test checks what holds in both cases.
void TestImport::damagedFilesWriteNothingTheyDoNotHold_data() {
    QTest::addColumn<QByteArray>("bytes");
    Register source(56);
    // The tab makes the export write an escape pair, so the source file holds one for the cuts to
    // work on.
    source.emulator.setCaption(69, QStringLiteral("строка\tс табуляцией"));
    addPicture(source.driver, pictureRecords(8, 2, 0x3C));
    const QByteArray full = source.exportAll(dir.filePath("damage-source.xch"));
    for (int percent : {10, 35, 60, 85, 99})
        QTest::addRow("truncated at %d%%", percent) << full.left(full.size() * percent / 100);
    // The text searched for is six bytes long, so + 9 keeps three bytes of the caption and loses
    // its closing quote.
    QTest::newRow("truncated in a quoted caption") << full.left(full.indexOf("\r\n69=\"") + 9);
    // The picture of two rows ends in key 4 with an empty value, so the last four bytes are "4="
    // and the line end. Without them the rows are complete but the picture is not closed.
    QTest::newRow("pictures without their last terminator") << full.left(full.size() - 4);
    for (quint32 seed : {1u, 2u, 3u})
        QTest::addRow("binary garbage %u", seed) << garbage(4096, seed);
    QTest::newRow("garbage after a header") << "[Values]\r\n" + garbage(2048, 7);
    QTest::newRow("huge line without an equals sign")
        << "[Values]\r\n" + QByteArray(1 << 20, '7') + "\r\n11=1\r\n";
    QTest::newRow("huge caption") << "[Captions]\r\n69=\"" + QByteArray(1 << 20, 'a') + "\"\r\n";
    QTest::newRow("huge picture record")
        << "[Pictures]\r\n1=PICTURE;8;1\r\n2=" + QByteArray(1 << 20, 'F') + "\r\n3=\r\n";
    // In this row and several below, the valid 11=1 comes before the bad line, so a partial write
    // would have something to leave in the log.
    QTest::newRow("key that is not a number") << QByteArray("[Values]\r\n11=1\r\neleven=2\r\n");
    // The key is all digits but exceeds the largest 32-bit int, 2147483647.
    QTest::newRow("key out of range") << QByteArray("[Values]\r\n11=1\r\n99999999999=2\r\n");
    QTest::newRow("caption key not a number")
        << QByteArray("[Values]\r\n11=1\r\n[Captions]\r\n1e2=\"x\"\r\n");
    QTest::newRow("empty value") << QByteArray("[Values]\r\n11=1\r\n13=\r\n");
    QTest::newRow("value that is not a number") << QByteArray("[Values]\r\n11=1\r\n13=abc\r\n");
    QTest::newRow("value with digit grouping") << QByteArray("[Values]\r\n202=1 234\r\n");
    // The length is given because the literal contains NUL bytes. Without it the array would end
    // at the first one, after 14 of the 24 bytes.
    QTest::newRow("NUL bytes") << QByteArray("[Values]\r\n11=2\0\r\n13\0=1\r\n", 24);
    // Both keys are valid integers, so they pass as numbers although no such purposes exist.
    QTest::newRow("unknown purposes") << QByteArray("[Values]\r\n-5=1\r\n100000=2\r\n");
}

void TestImport::damagedFilesWriteNothingTheyDoNotHold() {
    QFETCH(QByteArray, bytes);
    const RussianLocale russian;
    Register reg(56);
    const QMap<QString, QVariant> before = reg.settings();
    reg.emulator.clearLog();
    const auto error = reg.importBytes(bytes);
    const QMap<QString, QVariant> after = reg.settings();
    const QSet<QString> named = namedSettings(bytes);
    // A setting that the file names may have changed or not, depending on how far the import came.
    // Those it does not name must be as before.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!named.contains(it.key()))
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    // A file that does not convert is refused before anything is written.
    if (error && error->contains("не является правильным"))
        QCOMPARE(reg.emulator.logLines(), QStringList());
    // Holds after success and after failure, since the window belongs to importBytes() and goes
    // with it.
    QVERIFY(!progressWindowShown());
}

void TestImport::roundTripThroughExport_data() {
    QTest::addColumn<int>("model");
    for (int model : {56, 57, 130, 254, 313})
        QTest::addRow("model %d", model) << model;
}

void TestImport::roundTripThroughExport() {
    QFETCH(int, model);
    const RussianLocale russian;
    Register source(model);
    // Models differ in what they have, so values the chosen one lacks are passed over. The first
    // pair spells out its type because the plain braces after it cannot give the list an element
    // type.
    for (const auto& [purpose, value] : {std::pair{13, 2.5}, {14, 12.25}, {11, 3.0}}) {
        if (source.emulator.hasValue(purpose))
            source.emulator.setValue(purpose, value);
    }
    // Texts that a careless reader of the file could change: a tab, spaces at the ends, quotes of
    // their own, and the characters =, ; and # that have a meaning in such files. They go to
    // captions 69 to 72.
    const QStringList texts = {QStringLiteral("Кассир\tпервый"), QStringLiteral("  пробелы  "),
                               QStringLiteral("\"кавычки\""), QStringLiteral("a=b;c#d")};
    for (int i = 0; i < texts.size(); ++i)
        source.emulator.setCaption(69 + i, texts[i]);
    addPicture(source.driver, pictureRecords(8, 3, 0x81));
    addPicture(source.driver, pictureRecords(24, 2, 0x7E));
    const QString first = dir.filePath(QStringLiteral("first-%1.xch").arg(model));
    const QByteArray exported = source.exportAll(first);

    Register target(model);
    QCOMPARE(target.importBytes(fileBytes(first)), std::nullopt);
    // Compares the full set of values and captions, so a setting lost on the way or changed by
    // mistake is found too.
    QCOMPARE(target.settings(), source.settings());
    QCOMPARE(target.emulator.pictures().size(), 2);
    QCOMPARE(target.emulator.pictures()[1].bits, source.emulator.pictures()[1].bits);
    // The second export has to equal the first, clock aside. This also covers the file's order,
    // its header and the pictures, which settings() does not contain.
    QCOMPARE(target.exportAll(dir.filePath(QStringLiteral("second-%1.xch").arg(model))), exported);
}

void TestImport::windowReadsItsPagesAgain() {
    WizardFixture w;
    w.show();
    // The import must refresh the page the user is looking at, so the tab with the imported values
    // is opened first.
    w.selectTab(w.form->sheet("TSRasresh"));
    const QString path = dir.filePath("discounts.xch");
    writeFile(path, "[ECR]\r\n[Values]\r\n11=2\r\n13=7,5\r\n");
    w.emulator.clearLog();
    ModalScript script({chooseFile(path)});
    w.form->btnImport->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    const QStringList calls = methodCalls(w.emulator);
    // The two values are written before anything is read back. A page read earlier would show the
    // old settings.
    QCOMPARE(calls.mid(0, 2), (QStringList{"SetValue=0", "SetValue=0"}));
    QVERIFY(calls.mid(2).contains("GetValue=0")); // the active tab is read at once
    auto* edit = w.form->findChild<QLineEdit*>("edtLeftValue");
    QCOMPARE(edit->text(), QString("7,5"));
    // Pages on the active tab have been read again and are no longer marked. The others stay
    // marked and are read later.
    for (SettingsPage* page : w.form->Pages())
        QCOMPARE(page->needRead, !isOnPage(page, w.form->sheet("TSRasresh")));
}

void TestImport::cancelledDialogChangesNothing() {
    WizardFixture w;
    w.show();
    w.selectTab(w.form->sheet("TSRasresh"));
    w.emulator.clearLog();
    ModalScript script({cancelDialog()});
    w.form->btnImport->click();
    QCOMPARE(script.unanswered(), 0);
    // The import asks for a file first, so cancelling leaves not even the model query that a
    // cancelled export makes.
    QCOMPARE(w.calls(), QStringList());
    QVERIFY(w.errors.isEmpty());
}

// ClearPictureArray is the dividing line. After it has succeeded, a fault in the picture calls
// must still end with ClearOutput, while earlier faults have no output to clear.
void TestImport::deviceErrorAtEachCall_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("clearsOutput");
    QTest::newRow("SetValue") << "SetValue" << false;
    QTest::newRow("SetCaption") << "SetCaption" << false;
    QTest::newRow("ClearPictureArray") << "ClearPictureArray" << false;
    QTest::newRow("BeginAdd") << "BeginAdd" << true;
    QTest::newRow("SetRecord") << "SetRecord" << true;
    QTest::newRow("EndAdd") << "EndAdd" << true;
}

void TestImport::deviceErrorAtEachCall() {
    QFETCH(QString, method);
    QFETCH(bool, clearsOutput);
    WizardFixture w(56);
    w.show();
    w.selectTab(w.form->sheet("TSRasresh"));
    const QString path = dir.filePath("everything-" + method + ".xch");
    // One value, one caption and one whole picture are enough for all methods in the table to be
    // called.
    writeFile(path, "[ECR]\r\n[Values]\r\n13=7,5\r\n[Captions]\r\n69=\"x\"\r\n[Pictures]\r\n"
                    "1=PICTURE;8;1\r\n2=FF\r\n3=\r\n");
    // Set after the tab is open, so the fault meets the import and not the reading of the page.
    w.emulator.injectResult(method, -1);
    w.emulator.clearLog();
    {
        // The block ends this script before the next one is created, so that the second import's
        // dialog has a single script to answer it.
        ModalScript script({chooseFile(path)});
        w.form->btnImport->click();
    }
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.errors.first().startsWith(lastDescription(w.emulator) + "\nНе записано: "),
             qPrintable(w.errors.first()));
    QCOMPARE(methodCalls(w.emulator).last() == "ClearOutput=0", clearsOutput);
    QVERIFY(!progressWindowShown());
    QVERIFY(w.form->isEnabled() && w.form->btnImport->isEnabled());
    // The pages are not marked for reading after a failed import.
    for (SettingsPage* page : w.form->Pages()) {
        // Just the pages on the active tab are checked, as these had been read before the import.
        // Being still unmarked shows that a failure does not start a refresh.
        if (isOnPage(page, w.form->sheet("TSRasresh")))
            QVERIFY(!page->needRead);
    }

    w.emulator.clearInjections();
    w.errors.clear();
    ModalScript again({chooseFile(path)});
    w.form->btnImport->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QCOMPARE(w.emulator.value(13), 7.5);
    // One picture, although the first run may have begun adding the same one: the second import
    // clears the array before it adds.
    QCOMPARE(w.emulator.pictures().size(), 1);
    QVERIFY(w.emulator.pictures()[0].complete);
}

QTEST_MAIN(TestImport)
#include "tst_import.moc"

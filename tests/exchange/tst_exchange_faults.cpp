// The exchange under faults: a failed export leaves the old file, readers take
// only regular files of a bounded size, damaged picture records are refused
// before the register's pictures are touched, numbers read back under any
// locale, and the window's import refuses what is not an exchange file.

#include "ExchangeTestSupport.h"
#include "core/EcrError.h"
#include "core/IniFile.h"
#include "core/LocaleFormat.h"
#include "exchange/ExchangeWindows.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"
#include "settings/ImportSettings.h"
#include "support/WizardFixture.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ecr;

namespace {

// Joins an emulated register to a driver and turns the EcrError of an export or import into an
// optional message, so a test can compare success and failure alike. Any other exception passes
// through and fails the test.
struct Register {
    explicit Register(int model = 57, const QString& state = {})
        : emulator([model, state] {
            ecremu::Options options;
            options.model = model;
            options.statePath = state;
            return options;
        }())
        , driver(emulator.dispatch()) {}
    // The order of these two members matters: the driver is built from the emulator's dispatch, so
    // the emulator must be constructed first and destroyed last.
    ecremu::Emulator emulator;
    EcrDriver driver;

    // The export's error message; nullopt when it succeeded.
    std::optional<QString> exportTo(const QString& path) {
        SettingsSelection selection;
        // Selects everything, so the export reads the whole range of purposes and the pictures;
        // the faults injected by the tests below depend on being reached this way.
        selection.everythingSelected = true;
        try {
            ExchangeProgressWindow progress;
            writeSettingsFile(driver, path, selection, progress);
            return std::nullopt;
        } catch (const EcrError& error) {
            return error.message();
        }
    }
    // Checks and imports bytes as the window does once the file is chosen.
    std::optional<QString> importBytes(const QByteArray& bytes) {
        try {
            // Reading and checking the plan both come before the first write, so an error in
            // either leaves the register as it was. No [ECR] section is demanded on this path: the
            // tests pass files with just [Values] or [Captions], while the window insists on one.
            const ImportPlan plan = readImportPlan(IniFile::fromBytes(bytes));
            checkImportPlan(driver, plan);
            ExchangeProgressWindow progress;
            writeImportPlan(driver, plan, progress);
            return std::nullopt;
        } catch (const EcrError& error) {
            return error.message();
        }
    }
};

// Content that an export would not produce, so a comparison shows at once whether the old file was
// touched.
const QByteArray OldFile("[ECR]\r\nModelNumber=1\r\n[Values]\r\n11=1\r\n");

// The file names in folder, hidden ones too, that start with prefix.
QStringList filesStartingWith(const QString& folder, const QString& prefix) {
    // Hidden files are listed, and the filter also accepts a dot before the prefix, so that a
    // temporary file left beside the target is found.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([&](const QString& name) {
        return !name.startsWith(prefix) && !name.startsWith(u'.' + prefix);
    });
    return names;
}

} // namespace

class TestExchangeFaults : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row, so no row sees settings that another one left in
    // the registry.
    void init() { clearWizardRegistry(); }
    void failedExportLeavesTheOldFile_data();
    void failedExportLeavesTheOldFile();
    void exportRefusesTargetsItCannotReplace_data();
    void exportRefusesTargetsItCannotReplace();
    void readersTakeOnlyBoundedRegularFiles_data();
    void readersTakeOnlyBoundedRegularFiles();
    void damagedPictureRecordsChangeNothing_data();
    void damagedPictureRecordsChangeNothing();
    void numbersUnderAnyLocale_data();
    void numbersUnderAnyLocale();
    void numbersThatDoNotConvert_data();
    void numbersThatDoNotConvert();
    void utf8FileWithByteOrderMark_data();
    void utf8FileWithByteOrderMark();
    void windowRefusesWhatIsNotAnExchangeFile_data();
    void windowRefusesWhatIsNotAnExchangeFile();
    void windowNamesTheRefusedSetting_data();
    void windowNamesTheRefusedSetting();

private:
    // One folder serves all tests and is not emptied between rows. File names therefore carry the
    // row's fault, kind, locale or size, or the file is overwritten.
    QTemporaryDir dir;
};

void TestExchangeFaults::failedExportLeavesTheOldFile_data() {
    QTest::addColumn<QString>("fault");
    // An empty reason means that the message must be the description the driver itself gave last;
    // otherwise it is the expected end of the message.
    QTest::addColumn<QString>("reason");
    QTest::newRow("driver fails at value 100") << "value"
                                               << "";
    QTest::newRow("driver fails at a picture record") << "record"
                                                      << "";
    QTest::newRow("file size limit") << "fsize"
                                     << "файл больше, чем позволено записать";
}

void TestExchangeFaults::failedExportLeavesTheOldFile() {
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    Register reg(56);
    // Two rows of one byte, F0 each. The record fault needs a picture to fail on, and the end of
    // the successful export below is checked against it.
    addPicture(reg.driver, pictureRecords(8, 2, 0xF0));
    const QString path = dir.filePath("old-" + fault + ".xch");
    writeFile(path, OldFile);
    // The limit and the signal's handling belong to the whole process. The guard restores them
    // even when a check returns early, so the following tests can write again.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_DFL);
    });
    if (fault == "value") {
        // Fails in the middle of the export, after lower purposes have already been read.
        reg.emulator.injectPurposeResult("GetValue", 100, -1);
    } else if (fault == "record") {
        reg.emulator.injectResult("GetRecord", -1);
    } else {
        // Past the limit a write fails with EFBIG, as on a disk that is full.
        std::signal(SIGXFSZ, SIG_IGN);
        // Copies the saved limits and lowers just the soft one. A process without privileges
        // cannot raise a lowered hard limit again, so the restore would fail.
        rlimit small = saved;
        small.rlim_cur = 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    }
    const std::optional<QString> error = reg.exportTo(path);
    // Restored here as well as in the guard, because the second export below needs to write a
    // whole file and the test's own output may be subject to the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(error.has_value());
    if (reason.isEmpty())
        QCOMPARE(*error, lastDescription(reg.emulator));
    else
        QVERIFY2(error->contains(path) && error->endsWith(reason), qPrintable(*error));
    QCOMPARE(fileBytes(path), OldFile);
    // The target has to be the one file with this name, so a partly written temporary file must
    // have been removed.
    QCOMPARE(filesStartingWith(dir.path(), "old-" + fault), QStringList{"old-" + fault + ".xch"});
    QVERIFY(!progressWindowShown());
    // Once the fault is gone the same export replaces the file whole.
    reg.emulator.clearInjections();
    QCOMPARE(reg.exportTo(path), std::nullopt);
    // Width 8 makes one byte a row, so the picture is a header, two rows F0 and an empty record
    // that closes it, under keys 1 to 4.
    QVERIFY(fileBytes(path).endsWith("1=PICTURE;8;2\r\n2=F0\r\n3=F0\r\n4=\r\n"));
    // The mask keeps the read bits of group and others; both must be clear in the file that
    // replaced the old one.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
}

void TestExchangeFaults::exportRefusesTargetsItCannotReplace_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "это канал (FIFO), а не обычный файл";
    QTest::newRow("device") << "device"
                            << "это устройство, а не обычный файл";
    QTest::newRow("folder") << "folder"
                            << "это папка, а не файл";
    QTest::newRow("missing folder") << "missing"
                                    << "не существует";
    QTest::newRow("state file of the register") << "state"
                                                << "занят другой программой";
    QTest::newRow("lock of the register") << "lock"
                                          << "занят другой программой";
}

void TestExchangeFaults::exportRefusesTargetsItCannotReplace() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // The register keeps its state in this file and a lock beside it under the same name plus
    // .lock. Both are in use while reg exists, which the last two rows rely on.
    const QString state = dir.filePath("register-" + kind + ".json");
    Register reg(57, state);
    // A write through the driver stores the state file.
    reg.driver.put("ValuePurpose", 11);
    reg.driver.put("Value", 1);
    QCOMPARE(reg.driver.call("SetValue"), 0);
    QVERIFY(QFileInfo(state).isFile());
    QString path = dir.filePath(kind);
    if (kind == "fifo")
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == "device")
        path = "/dev/null";
    else if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(kind));
    else if (kind == "missing")
        path = dir.filePath("missing/x.xch");
    else if (kind == "state")
        path = state;
    else
        path = state + ".lock";
    // Read only for a regular file: opening a FIFO that has no writer would block the test.
    const QByteArray before = QFileInfo(path).isFile() ? fileBytes(path) : QByteArray();
    // Drops the SetValue made above, so that the log shows what the export alone called.
    reg.emulator.clearLog();
    const std::optional<QString> error = reg.exportTo(path);
    QVERIFY(error.has_value());
    QVERIFY2(error->contains(path) && error->contains(reason), qPrintable(*error));
    // Refused before the register is asked anything; the node is still there.
    QCOMPARE(methodCalls(reg.emulator), QStringList());
    // The FIFO must still be a FIFO: an export that renamed a finished file over it would have
    // turned it into a regular one.
    if (kind == "fifo")
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    if (kind == "state" || kind == "lock")
        QCOMPARE(fileBytes(path), before);
}

void TestExchangeFaults::readersTakeOnlyBoundedRegularFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // A plain blocking open would wait here for a writer for ever, so the row ends only if the
    // reader finds out the type without such a wait.
    QTest::newRow("FIFO without a writer") << "fifo"
                                           << "это канал (FIFO), а не обычный файл";
    // The device never reports an end, so reading until the end would not finish.
    QTest::newRow("/dev/zero") << "zero"
                               << "это устройство, а не обычный файл";
    QTest::newRow("folder") << "folder"
                            << "это папка, а не файл";
    QTest::newRow("larger than a register's file") << "large"
                                                   << "больше 4194304 байт";
    QTest::newRow("missing") << "missing"
                             << "файл или папка не найдены";
}

void TestExchangeFaults::readersTakeOnlyBoundedRegularFiles() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString path = dir.filePath("read-" + kind);
    if (kind == "fifo") {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == "zero") {
        path = "/dev/zero";
    } else if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("read-" + kind));
    } else if (kind == "large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[ECR]\r\n");
        // One byte over the limit, 4194305 against 4194304, so the row also catches a comparison
        // that is off by one.
        QVERIFY(file.resize(MaxExchangeFileBytes + 1)); // sparse: nothing to read
    }
    try {
        loadSettingsFile(path);
        QFAIL("the file was read");
    } catch (const EcrError& error) {
        // The message must name the path besides the reason, as the user may have picked the file
        // among several.
        QVERIFY2(error.message().contains(path) && error.message().contains(reason),
                 qPrintable(error.message()));
    }
}

void TestExchangeFaults::damagedPictureRecordsChangeNothing_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bad hex row") << QByteArray("1=PICTURE;8;1\r\n2=GG\r\n3=\r\n")
                                 << "строка 3: ожидалась строка картинки из 1 байт";
    // 16 pixels need two bytes, that is four hex digits, and FF is one byte.
    QTest::newRow("row of the wrong length") << QByteArray("1=PICTURE;16;1\r\n2=FF\r\n3=\r\n")
                                             << "строка 3: ожидалась строка картинки из 2 байт";
    QTest::newRow("zero size") << QByteArray("1=PICTURE;0;0\r\n2=\r\n")
                               << "строка 2: ожидался заголовок картинки";
    QTest::newRow("negative size")
        << QByteArray("1=PICTURE;-8;1\r\n2=FF\r\n3=\r\n") << "строка 2: ожидался заголовок";
    // 2147483648 is one more than a 32-bit int can hold. It must be refused and must not wrap to a
    // negative height.
    QTest::newRow("2^31 height") << QByteArray("1=PICTURE;8;2147483648\r\n2=FF\r\n3=\r\n")
                                 << "строка 2: ожидался заголовок";
    // 100000 pixels are 12500 bytes or 25000 hex digits, so the row matches its header and the
    // width alone is at fault.
    QTest::newRow("wider than the print line")
        << QByteArray("1=PICTURE;100000;1\r\n2=" + QByteArray(2 * 12500, 'F') + "\r\n3=\r\n")
        << "строка 2: картинка шириной 100000 точек не помещается";
    QTest::newRow("two headers in a row")
        << QByteArray("1=PICTURE;8;1\r\n2=PICTURE;8;1\r\n3=FF\r\n4=\r\n")
        << "строка 3: ожидалась строка картинки";
    QTest::newRow("more rows than the header says")
        << QByteArray("1=PICTURE;8;1\r\n2=FF\r\n3=FF\r\n4=\r\n") << "строка 4: картинка не закрыта";
    // Keys have to rise by one in file order; key 3 stands where 2 is expected, although both
    // records are there.
    QTest::newRow("keys out of order") << QByteArray("1=PICTURE;8;1\r\n3=FF\r\n2=\r\n")
                                       << "строка 3: запись картинки под ключом \"3\"";
    QTest::newRow("missing terminator")
        << QByteArray("1=PICTURE;8;1\r\n2=FF\r\n") << "строка 3: последняя картинка не закончена";
    QTest::newRow("terminator first") << QByteArray("1=\r\n") << "строка 2: ожидался заголовок";
    QTest::newRow("second picture damaged")
        << QByteArray("1=PICTURE;8;1\r\n2=FF\r\n3=\r\n4=PICTURE;8;1\r\n5=F\r\n6=\r\n")
        << "строка 6: ожидалась строка картинки";
}

void TestExchangeFaults::damagedPictureRecordsChangeNothing() {
    QFETCH(QByteArray, section);
    QFETCH(QString, reason);
    Register reg(56);
    addPicture(reg.driver, pictureRecords(8, 1, 0x11));
    reg.emulator.clearLog();
    // A valid value follows the damaged section, which lets the test see whether values are
    // written although the pictures are refused.
    const std::optional<QString> error =
        reg.importBytes("[Pictures]\r\n" + section + "[Values]\r\n11=2\r\n");
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith(reason), qPrintable(*error));
    // Nothing was written: not the values, not the pictures.
    QCOMPARE(methodCalls(reg.emulator), QStringList());
    // The picture stored beforehand is still the only one, with its single byte 0x11, so it was
    // neither erased nor replaced.
    QCOMPARE(reg.emulator.pictures().size(), 1);
    QCOMPARE(reg.emulator.pictures()[0].bits, QByteArray("\x11"));
}

void TestExchangeFaults::numbersUnderAnyLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("values");
    // The expected text takes just the decimal separator from the locale, for instance 2,5 in
    // Finnish and 2.5 in American English. The minus stays an ASCII hyphen, also where the locale
    // prefers another sign, and no digits are grouped.
    for (const char* name : {"fi_FI", "sv_SE", "lt_LT", "uk_UA", "ru_RU", "en_US", "de_CH"}) {
        const QLocale locale(QString::fromLatin1(name));
        const QByteArray point = locale.decimalPoint().toLatin1();
        QTest::newRow(name) << QString::fromLatin1(name)
                            << "13=-1\r\n14=1e-05\r\n202=2" + point + "5\r\n203=-1234567" + point +
                                   "125\r\n";
    }
}

void TestExchangeFaults::numbersUnderAnyLocale() {
    QFETCH(QString, locale);
    QFETCH(QByteArray, values);
    // Holds the default locale from before the change; the guard puts it back on any exit, so that
    // later tests do not inherit this row's locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
    Register source;
    const QList<std::pair<int, double>> numbers = {
        {13, -1}, {14, 1e-5}, {202, 2.5}, {203, -1234567.125}};
    // Set in the emulator directly and not through the driver, as these numbers test the text
    // format and not the limits of the settings: -1 is outside the 0 to 100 of purpose 13.
    for (const auto& [purpose, number] : numbers)
        source.emulator.setValue(purpose, number);
    SettingsSelection selection;
    // Just these four are exported, so the section holds them one after the other and can be
    // compared as one block.
    for (const auto& [purpose, number] : numbers)
        selection.valuePurposes.set(purpose);
    const QString path = dir.filePath("numbers-" + locale + ".xch");
    {
        // The block ends the progress window's life before the file is examined.
        ExchangeProgressWindow progress;
        writeSettingsFile(source.driver, path, selection, progress);
    }
    const QByteArray bytes = fileBytes(path);
    QVERIFY2(bytes.contains("[Values]\r\n" + values), bytes.constData());
    // The import reads exactly those numbers back under the same locale.
    QCOMPARE(loadSettingsFile(path).plan.values, numbers);
}

void TestExchangeFaults::numbersThatDoNotConvert_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("trailing separator") << QByteArray("2,");
    QTest::newRow("leading separator") << QByteArray(",5");
    // Under the Russian locale set by this test the separator is a comma, so a point makes the
    // number invalid and is not taken as a substitute.
    QTest::newRow("the other separator") << QByteArray("2.5");
    QTest::newRow("digit grouping") << QByteArray("1 234");
    // The literal is split in two because a hex escape takes in all the hex digits that follow:
    // joined, the last byte and the 1 would read as \x921.
    QTest::newRow("Unicode minus") << QByteArray("\xe2\x88\x92"
                                                 "1");
    QTest::newRow("exponent without digits") << QByteArray("1e");
    // Well formed, but beyond the range of a double, so the conversion overflows.
    QTest::newRow("infinity") << QByteArray("1e999");
    QTest::newRow("not a number") << QByteArray("nan");
}

void TestExchangeFaults::numbersThatDoNotConvert() {
    QFETCH(QByteArray, value);
    const RussianLocale russian;
    Register reg;
    reg.emulator.clearLog();
    const std::optional<QString> error =
        reg.importBytes("[Values]\r\n11=1\r\n13=" + value + "\r\n");
    QVERIFY(error.has_value());
    QVERIFY2(error->startsWith("строка 3: '") && error->endsWith("не является правильным числом"),
             qPrintable(*error));
    // Stricter than a check of method calls: no property of the driver may have been read or set
    // either.
    QCOMPARE(reg.emulator.logLines(), QStringList());
}

void TestExchangeFaults::utf8FileWithByteOrderMark_data() {
    QTest::addColumn<QByteArray>("caption");
    QTest::addColumn<QString>("expected"); // empty: refused
    // All these characters, № included, exist in Windows-1251, so the caption must arrive
    // unchanged.
    QTest::newRow("Cyrillic") << QByteArray("Жук №1") << QString::fromUtf8("Жук №1");
    // Valid UTF-8, but with no counterpart in Windows-1251. It is refused, since replacing it with
    // a question mark would lose the text.
    QTest::newRow("Chinese") << QByteArray("甲") << QString();
    QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80") << QString();
    QTest::newRow("invalid UTF-8") << QByteArray("\xff") << QString();
}

void TestExchangeFaults::utf8FileWithByteOrderMark() {
    QFETCH(QByteArray, caption);
    QFETCH(QString, expected);
    Register reg;
    // Gives the caption a known text, so that a refused import can be told from one that stored an
    // empty string.
    reg.emulator.setCaption(69, QStringLiteral("прежний"));
    reg.emulator.clearLog();
    const std::optional<QString> error =
        reg.importBytes("\xEF\xBB\xBF[Captions]\r\n69=\"" + caption + "\"\r\n");
    if (expected.isEmpty()) {
        QVERIFY(error.has_value());
        QVERIFY2(error->startsWith("строка 2: символ U+") && error->contains("Windows-1251"),
                 qPrintable(*error));
        QCOMPARE(reg.emulator.logLines(), QStringList());
        QCOMPARE(reg.emulator.caption(69), QStringLiteral("прежний"));
    } else {
        QCOMPARE(error, std::nullopt);
        QCOMPARE(reg.emulator.caption(69), expected);
    }
}

void TestExchangeFaults::windowRefusesWhatIsNotAnExchangeFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QByteArray binary(4096, '\0');
    // 37 and 256 have no common factor, so each run of 256 bytes holds every byte value once, and
    // 4096 bytes hold each 16 times. The content is the same on every run.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37) % 256);
    QTest::newRow("binary file") << binary << "в нём нет раздела [ECR]";
    QTest::newRow("values without [ECR]")
        << QByteArray("[Values]\r\n11=2\r\n") << "в нём нет раздела [ECR]";
    QTest::newRow("empty file") << QByteArray() << "в нём нет раздела [ECR]";
    // Has the [ECR] section and so passes the first check; it must then fail because the picture
    // has neither its row nor its closing record.
    QTest::newRow("damaged picture")
        << QByteArray("[ECR]\r\n[Pictures]\r\n1=PICTURE;8;1\r\n") << "последняя картинка";
}

void TestExchangeFaults::windowRefusesWhatIsNotAnExchangeFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    WizardFixture w;
    w.show();
    w.selectTab(w.form->sheet("TSRasresh"));
    // The size serves as the row's name, which works while no two rows have the same length: here
    // 4096, 16, 0 and 34 bytes.
    const QString path = dir.filePath(QStringLiteral("not-exchange-%1.xch").arg(bytes.size()));
    writeFile(path, bytes);
    w.emulator.clearLog();
    {
        // Has to exist before the click, which returns only after the import is over: the script's
        // timer answers the file dialog meanwhile. With a single answer given, any further dialog
        // is rejected.
        ModalScript script({chooseFile(path)});
        w.form->btnImport->click();
    }
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.errors.first().contains(path) && w.errors.first().contains(reason),
             qPrintable(w.errors.first()));
    QCOMPARE(w.calls(), QStringList());
    // A refused import changed nothing in the register, so the pages on this tab must not be
    // marked for reading again.
    for (SettingsPage* page : w.form->Pages()) {
        if (isOnPage(page, w.form->sheet("TSRasresh")))
            QVERIFY(!page->needRead);
    }
}

void TestExchangeFaults::windowNamesTheRefusedSetting_data() {
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QString>("message");
    // The method calls with their results. In the second row purpose 11 is stored, 13 is refused
    // with -4 and 14 is not tried, which is why the message counts 1 value of 3. In the first row
    // the list check stops the import before any call.
    QTest::addColumn<QStringList>("calls");
    // A value no item of the page's list carries: refused before writing.
    QTest::newRow("not an item of the list")
        << QByteArray("11=1\r\n12=999\r\n13=7\r\n")
        << "строка 5: значение 999 настройки \"Скидки/время\", \"Применение надбавок:\" "
           "(значение 12) не входит в её список для модели 57; допустимы: 0 (Запрещены), "
        << QStringList();
    // A number the register refuses: named, with what was written before it.
    QTest::newRow("refused by the register")
        << QByteArray("11=1\r\n13=999\r\n14=1\r\n")
        << "\nНе записано: \"Скидки/время\", \"Скидка по умолчанию:\" (значение 13), "
           "строка 5 файла.\nУже записаны: значений 1 из 3, текстов 0 из 0."
        << QStringList{"SetValue=0", "SetValue=-4"};
}

void TestExchangeFaults::windowNamesTheRefusedSetting() {
    QFETCH(QByteArray, values);
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    WizardFixture w;
    w.show();
    w.selectTab(w.form->sheet("TSRasresh"));
    const QString path = dir.filePath("refused.xch");
    writeFile(path, "[ECR]\r\nModelNumber=57\r\n[Values]\r\n" + values);
    w.emulator.clearLog();
    {
        ModalScript script({chooseFile(path)});
        w.form->btnImport->click();
    }
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.errors.first().contains(message), qPrintable(w.errors.first()));
    QCOMPARE(methodCalls(w.emulator), calls);
}

// The windows and dialogs need a QApplication, which this macro creates when widgets are linked
// in; a main without a GUI would not do.
QTEST_MAIN(TestExchangeFaults)
#include "tst_exchange_faults.moc"

// ecr-xch run as its users run it: exit codes, output, files, and the same
// bytes as the settings window's export.

#include "ExchangeTestSupport.h"
#include "core/IniFile.h"
#include "platform/ErrorDisplay.h"
#include "support/WizardFixture.h"
#include "window/WizardWindow.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace ecr;

namespace {

// What one run of the tool left behind. A code of -1 marks a run that crashed, a value none of the
// tests expects, so a crash cannot pass for exit code 1.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool without a display, on the emulated register of state.
Run xch(const QStringList& args, const QProcessEnvironment& extra = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These go before the extra variables come in, so that a test can still set QT_QPA_PLATFORM
    // itself; in the other order its value would be lost.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ECR_XCH), args);
    if (!process.waitForFinished(120000))
        qWarning("ecr-xch did not finish");
    // The exit code has a meaning only after a normal exit, so a crash is reported as -1 instead.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestEcrXch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void usageAndTrouble_data();
    void usageAndTrouble();
    void helpAndVersionWithoutDisplay();
    void needsNoDisplayNorPlatformPlugin_data();
    void needsNoDisplayNorPlatformPlugin();
    void linksNoGuiLibrary();
    void sameBytesAsTheWindowsExport();
    void exportOnlyGroups();
    void importThenDiffWithTheRegister();
    void showNamesSettingsByPageAndLabel();
    void diffOfTwoFiles();
    void fileWithoutEcrSectionIsRefusedBeforeTheDriver();
    void failuresSayWhatAndWhere();
    void numberBeyondItsPageIsRefusedBeforeWriting();
    void progressOnlyOnATerminal();
    void catalogue();
    void helpInRussianWithin80Columns();
    void fullStandardOutputFails_data();
    void fullStandardOutputFails();
    void killDuringExportLeavesTheOldFile();
    void fullDiskLeavesTheOldFile();
    void exportRefusesTheStateFileOfItsRegister();
    void controlCharactersNeverReachTheTerminal();
    void longCellsAreCut();
    void refusedPicturesPutTheRegisterBack();

private:
    // Each name is a register of its own that lasts from one run to the next. Tests that use the
    // same name see each other's settings, so a test that needs a fresh register takes a new name.
    QString state(const QString& name) const { return dir.filePath(name + ".json"); }
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Code 2 stands for a wrong command line and for a driver that cannot be loaded or created. A file
// that cannot be read is 1 for show but 2 for diff, whose 1 already means that the sides differ.
void TestEcrXch::usageAndTrouble_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << 2 << "не указана команда";
    QTest::newRow("unknown command") << QStringList{"frob"} << 2 << "неизвестная команда";
    QTest::newRow("unknown option") << QStringList{"--frob", "catalogue"} << 2 << "frob";
    QTest::newRow("export without file") << QStringList{"export"} << 2 << "нужно имён файлов: 1";
    QTest::newRow("diff with one file") << QStringList{"diff", "a"} << 2 << "нужно имён файлов: 2";
    // The register takes the place of the second file, so with --register only one name is
    // allowed.
    QTest::newRow("diff register and two files")
        << QStringList{"diff", "a", "b", "--register"} << 2 << "нужно имён файлов: 1";
    QTest::newRow("--only for import") << QStringList{"import", "a", "--only", "Налоги"} << 2
                                       << "--only относится только к команде export";
    // The expected words are from the list of known groups, which the message has to offer along
    // with the refusal.
    QTest::newRow("unknown group")
        << QStringList{"export", "a", "--only", "Нет такой"} << 2 << "Настройки, Основные";
    QTest::newRow("bad model") << QStringList{"catalogue", "--model", "x"} << 2 << "--model";
    QTest::newRow("driver option for show")
        << QStringList{"show", "a", "--latency-ms", "1"} << 2 << "здесь не нужен";
    // A plugin gets its settings through --driver-args. The complaint is about --model and not
    // about loading x.so, so the options are checked before the plugin is touched.
    QTest::newRow("emulator option with a plugin")
        << QStringList{"export", "a", "--driver", "x.so", "--model", "56"} << 2 << "--driver-args";
    QTest::newRow("missing plugin") << QStringList{"export", "a", "--driver", "/nonexistent.so"}
                                    << 2 << "не удалось загрузить драйвер";
    // The emulator does not accept bogus=1. Later tests use the same argument to notice whether a
    // command got as far as the driver.
    QTest::newRow("driver that cannot be created")
        << QStringList{"export", "a", "--driver-args", "bogus=1"} << 2 << "драйвер ККТ не создан";
    QTest::newRow("diff of a missing file")
        << QStringList{"diff", "/nonexistent/a", "b"} << 2 << "/nonexistent/a";
    QTest::newRow("show of a missing file")
        << QStringList{"show", "/nonexistent/a"} << 1 << "/nonexistent/a";
}

void TestEcrXch::usageAndTrouble() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, message);
    const Run run = xch(args);
    QCOMPARE(run.code, code);
    QVERIFY2(run.err.contains("ecr-xch: ") && run.err.contains(message), qPrintable(run.err));
    // Trouble goes to standard error only, so a script that reads the output never takes a message
    // for a result.
    QCOMPARE(run.out, QString());
}

void TestEcrXch::helpAndVersionWithoutDisplay() {
    const Run help = xch({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.contains("diff A --register") && help.out.contains("--driver-args"));
    QCOMPARE(help.err, QString());
    const Run version = xch({"--version"});
    QCOMPARE(version.code, 0);
    QVERIFY(version.out.startsWith("ecr-xch "));
}

void TestEcrXch::needsNoDisplayNorPlatformPlugin_data() {
    QTest::addColumn<QString>("platform");
    QTest::newRow("no display, no platform named") << QString();
    // A GUI application would stop at once: the plugin cannot be loaded.
    QTest::newRow("a platform plugin that does not exist") << "no-such-platform";
}

void TestEcrXch::needsNoDisplayNorPlatformPlugin() {
    QFETCH(QString, platform);
    QProcessEnvironment env;
    if (!platform.isEmpty())
        env.insert("QT_QPA_PLATFORM", platform);
    // The length of the platform name keeps the rows' files apart: no-display-0.xch and
    // no-display-16.xch.
    const QString exported = file("no-display-" + QString::number(platform.size()) + ".xch");
    const Run run =
        xch({"export", exported, "--state", state("no-display"), "--only", "Оплата"}, env);
    QCOMPARE(run.code, 0);
    QCOMPARE(run.err, QString());
    // Reading the file back shows that the emulated register really answered, not merely that the
    // tool ended with 0.
    QVERIFY(IniFile::load(exported).hasSection("Values"));
    const Run catalogue = xch({"catalogue"}, env);
    QCOMPARE(catalogue.code, 0);
    QVERIFY(catalogue.out.contains("Налоги"));
}

// The tool's own binary needs Qt Core only; what it loads with the emulator
// (which draws pictures with Qt Gui) has no Qt Widgets either.
void TestEcrXch::linksNoGuiLibrary() {
    // readelf -d lists just the libraries the binary itself asks for, while ldd further down lists
    // everything that comes in with them. The first may have no Qt Gui, the second only no Qt
    // Widgets.
    const QString readelf = QStandardPaths::findExecutable("readelf");
    QVERIFY2(!readelf.isEmpty(), "readelf (binutils) is needed to read the tool's libraries");
    QProcess elf;
    elf.start(readelf, {"-d", QStringLiteral(ECR_XCH)});
    QVERIFY(elf.waitForFinished(60000));
    QCOMPARE(elf.exitCode(), 0);
    const QString needed = QString::fromUtf8(elf.readAllStandardOutput());
    QVERIFY2(needed.contains("libQt6Core.so"), qPrintable(needed));
    for (const char* library : {"libQt6Widgets", "libQt6Gui", "libQt6OpenGL"})
        QVERIFY2(!needed.contains(library), qPrintable(needed));
    QProcess ldd;
    ldd.start("ldd", {QStringLiteral(ECR_XCH)});
    QVERIFY(ldd.waitForFinished(60000));
    const QString loaded = QString::fromUtf8(ldd.readAllStandardOutput());
    // Finding Qt Core first shows that ldd gave a real list; on empty output the check below would
    // pass without proving anything.
    QVERIFY2(loaded.contains("libQt6Core.so"), qPrintable(loaded));
    QVERIFY2(!loaded.contains("libQt6Widgets"), qPrintable(loaded));
}

void TestEcrXch::sameBytesAsTheWindowsExport() {
    // One state file carries the register through the whole test: the tool imports into it and
    // exports from it, then the window exports from the same file.
    const QString register56 = state("same-56");
    // A register with a picture and changed settings, set up by the tool.
    writeFile(file("setup.xch"),
              "[ECR]\r\n[Values]\r\n13=2,5\r\n[Captions]\r\n69=\"  \xc6\xf3\xea\x7f)\"\r\n"
              "[Pictures]\r\n1=PICTURE;8;2\r\n2=C3\r\n3=3C\r\n4=\r\n");
    QCOMPARE(xch({"import", file("setup.xch"), "--model", "56", "--state", register56},
                 [] {
                     QProcessEnvironment env;
                     env.insert("LC_ALL", "ru_RU.UTF-8");
                     return env;
                 }())
                 .code,
             0);
    const Run tool = xch({"export", file("tool.xch"), "--model", "56", "--state", register56});
    QCOMPARE(tool.code, 0);
    QCOMPARE(tool.err, QString());

    {
        // The emulator now runs inside the test on the state file the tool used. The tool's runs
        // are over by then, so the two do not hold the register at the same time.
        ecremu::Options options;
        options.model = 56;
        options.statePath = register56;
        ecremu::Emulator emulator(options);
        WizardWindow form;
        QStringList errors;
        // Collects error messages as text so that the test can report them. The lambda refers to
        // the local list, so the hook is taken out again before the block ends.
        setErrorDisplayHook([&](const QString& message) { errors << message; });
        form.prepare(false, EcrDriver(emulator.dispatch()));
        form.show();
        // The dialogs open during the click, so their answers have to be ready before it: first
        // the selection is accepted, then the file is chosen.
        ModalScript script({acceptSelection(), chooseFile(file("window.xch"))});
        form.btnExport->click();
        setErrorDisplayHook({});
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }
    // The two exports run at different moments, so what depends on the clock is taken out of both
    // files before they are compared.
    const QByteArray bytes = withoutClock(fileBytes(file("tool.xch")));
    // The picture is 8 dots wide and 2 high: a header record, one record of 8 / 4 = 2 hex digits
    // for each row and an empty record to close it. Looking for it and for the caption first means
    // that two files which both lack them cannot pass as equal.
    QVERIFY(bytes.contains("\r\n1=PICTURE;8;2\r\n2=C3\r\n3=3C\r\n4=\r\n"));
    QVERIFY(bytes.contains("\r\n69=\"  \xc6\xf3\xea\x7f)\"\r\n"));
    QCOMPARE(withoutClock(fileBytes(file("window.xch"))), bytes);
}

void TestEcrXch::exportOnlyGroups() {
    const QString reg = state("groups-56");
    QCOMPARE(xch({"export", file("groups.xch"), "--model", "56", "--state", reg, "--only",
                  "Параметры скидок", "--only", "летнее/зимнее время"})
                 .code,
             0);
    const QByteArray bytes = withoutClock(fileBytes(file("groups.xch")));
    const IniFile ini = IniFile::fromBytes(bytes);
    // The keys of both groups come out together in ascending order, and a section none of the
    // chosen groups needs is left out altogether, as Pictures is below.
    QCOMPARE(ini.keys("Values"), (QStringList{"11", "12", "13", "14", "82"}));
    QCOMPARE(ini.keys("Captions"), (QStringList{"119", "120"}));
    QVERIFY(!ini.hasSection("Pictures"));
    // Every group named is everything: the same as no --only.
    QCOMPARE(xch({"export", file("all-groups.xch"), "--model", "56", "--state", reg, "--only",
                  "Настройки"})
                 .code,
             0);
    QCOMPARE(xch({"export", file("no-groups.xch"), "--model", "56", "--state", reg}).code, 0);
    QCOMPARE(withoutClock(fileBytes(file("all-groups.xch"))),
             withoutClock(fileBytes(file("no-groups.xch"))));
    // Without --model the register is a 57. The group exists but this model does not offer it,
    // which counts as a wrong command line, hence 2.
    const Run refused =
        xch({"export", file("p.xch"), "--state", state("groups-57"), "--only", "Картинки"});
    QCOMPARE(refused.code, 2);
    QVERIFY(refused.err.contains("для модели 57 не предлагается"));
}

void TestEcrXch::importThenDiffWithTheRegister() {
    const QString reg = state("import-57");
    writeFile(file("discounts.xch"), "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=1\r\n14=4\r\n");
    // The register is new here, so the file's values still differ from it and diff answers 1.
    const Run before = xch({"diff", file("discounts.xch"), "--register", "--state", reg});
    QCOMPARE(before.code, 1);
    QVERIFY2(before.out.contains("Применение скидок:") && before.out.contains("ККТ"),
             qPrintable(before.out));
    // Only settings the file holds are compared. Value 12 is in the register but not in the file,
    // so it must not be listed.
    QVERIFY(!before.out.contains("значение 12"));
    const Run import = xch({"import", file("discounts.xch"), "--state", reg});
    QCOMPARE(import.code, 0);
    // A successful import prints nothing at all when its output is not a terminal.
    QCOMPARE(import.out + import.err, QString());
    // A separate process reads the register again, so code 0 also shows that the import reached
    // the state file.
    const Run after = xch({"diff", file("discounts.xch"), "--register", "--state", reg});
    QCOMPARE(after.code, 0);
    QCOMPARE(after.out, QString());
}

void TestEcrXch::showNamesSettingsByPageAndLabel() {
    writeFile(
        file("show.xch"),
        "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=2\r\n1000=5\r\n"
        "[Captions]\r\n119=\"a\x7f*\x1b[2Jb\"\r\n[Pictures]\r\n1=PICTURE;8;1\r\n2=00\r\n3=\r\n");
    const Run run = xch({"show", file("show.xch")});
    QCOMPARE(run.code, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // A heading, then one line each for value 11, value 1000, caption 119 and picture 1.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith("вкладка") && lines[0].contains("подпись") &&
            lines[0].endsWith("значение"));
    // A value from a list is followed by the text of its choice, here 2 and the words for it.
    QVERIFY2(lines[1].contains(QRegularExpression(
                 "^Скидки/время +Применение скидок: +значение 11 +2 \\(Разрешены на позицию\\)$")),
             qPrintable(lines[1]));
    // No setting of the catalogue has the number 1000; it is still shown, with dashes for page and
    // label.
    QVERIFY(lines[2].contains(QRegularExpression("^- +- +значение 1000 +5$")));
    // Control characters of the file never reach the terminal raw.
    QVERIFY2(lines[3].contains("текст 119 ") && lines[3].endsWith("  \"a\\n\\x1b[2Jb\""),
             qPrintable(lines[3]));
    QVERIFY(!run.out.contains(QChar(27)));
    // The picture takes the keys 1 to 3, but the empty closing record is not counted, which leaves
    // 2.
    QVERIFY(lines[4].contains(QRegularExpression("Картинка 1 +картинка 1 +записей: 2$")));
}

void TestEcrXch::diffOfTwoFiles() {
    writeFile(file("a.xch"), "[ECR]\r\n[Values]\r\n11=2\r\n13=1\r\n[Captions]\r\n119=\"x\"\r\n"
                             "[Pictures]\r\n1=PICTURE;8;1\r\n2=FF\r\n3=\r\n");
    writeFile(file("b.xch"),
              "[ECR]\r\n[Values]\r\n13=1\r\n11=3\r\n12=0\r\n[Captions]\r\n119=\"x\"\r\n"
              "[Pictures]\r\n1=PICTURE;8;1\r\n2=FE\r\n3=\r\n");
    const Run same = xch({"diff", file("a.xch"), file("a.xch")});
    QCOMPARE(same.code, 0);
    QCOMPARE(same.out, QString());
    const Run run = xch({"diff", file("a.xch"), file("b.xch")});
    QCOMPARE(run.code, 1);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // A heading and three differences: value 11, value 12 and the picture. Value 13 stands in
    // another place in b.xch but is equal, so order does not count, and the equal caption is left
    // out too.
    QCOMPARE(lines.size(), 4);
    // The columns are headed by the file names without their folder.
    QVERIFY(lines[0].contains(QRegularExpression("номер +a\\.xch +b\\.xch$")));
    QVERIFY(
        lines[1].contains(QRegularExpression("значение 11 +2 \\(.*\\) +3 \\(Разрешены все\\)$")));
    // A setting that only one file has is a difference, not an error; the side without it shows
    // (нет).
    QVERIFY(lines[2].contains(QRegularExpression("значение 12 +\\(нет\\) +0 \\(Запрещены\\)$")));
    // Both pictures have 2 records and differ only in FF against FE. Equal counts would look like
    // no difference, so the second column says that the records are other ones.
    QVERIFY(lines[3].contains(
        QRegularExpression("картинка 1 +записей: 2 +записей: 2, другие записи$")));
}

void TestEcrXch::fileWithoutEcrSectionIsRefusedBeforeTheDriver() {
    writeFile(file("values-only.xch"), "[Values]\r\n11=1\r\n");
    // With a driver that cannot be made, reaching the driver would answer 2.
    for (const QString command : {"import", "show"}) {
        QStringList args{command, file("values-only.xch")};
        if (command == "import")
            args << "--driver-args"
                 << "bogus=1";
        const Run run = xch(args);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("values-only.xch") && run.err.contains("[ECR]"),
                 qPrintable(run.err));
    }
    writeFile(file("bad-value.xch"), "[ECR]\r\n[Values]\r\n11=abc\r\n");
    const Run bad = xch({"import", file("bad-value.xch"), "--driver-args", "bogus=1"});
    QCOMPARE(bad.code, 1);
    QVERIFY2(bad.err.contains("bad-value.xch\", строка 3: 'abc'"), qPrintable(bad.err));
}

void TestEcrXch::failuresSayWhatAndWhere() {
    const Run folder = xch({"export", "/nonexistent/folder/x.xch", "--state", state("fail-57")});
    QCOMPARE(folder.code, 1);
    QVERIFY2(folder.err.contains("/nonexistent/folder/x.xch"), qPrintable(folder.err));
    // The register refuses a value out of its range: its own description.
    writeFile(file("range.xch"), "[ECR]\r\n[Values]\r\n11=1\r\n13=999\r\n");
    const Run range = xch({"import", file("range.xch"), "--state", state("fail-57")});
    QCOMPARE(range.code, 1);
    // A Cyrillic letter in the message shows that it carries words and not just an error number.
    QVERIFY2(range.err.startsWith("ecr-xch: ") && range.err.contains(QRegularExpression("[а-я]")),
             qPrintable(range.err));
    // It names the file, the refused setting and its line, and the register
    // is put back as it was.
    QVERIFY2(range.err.contains("range.xch\" не загружен: ") &&
                 range.err.contains("\"Скидки/время\", \"Скидка по умолчанию:\" (значение 13), "
                                    "строка 4 файла") &&
                 range.err.contains("Настройки ККТ восстановлены"),
             qPrintable(range.err));
    // A value no item of the page's list carries is refused before writing.
    writeFile(file("list.xch"), "[ECR]\r\n[Values]\r\n13=1\r\n11=99\r\n");
    const Run list = xch({"import", file("list.xch"), "--state", state("fail-57")});
    QCOMPARE(list.code, 1);
    QVERIFY2(list.err.contains("list.xch\", строка 4: значение 99 настройки \"Скидки/время\", "
                               "\"Применение скидок:\" (значение 11) не входит в её список"),
             qPrintable(list.err));
    // Nothing had been written, so there was nothing to put back, and a claim that the register
    // was restored would mislead the user.
    QVERIFY(!list.err.contains("восстановлены"));
}

// A number beyond the bounds of its page's editor is refused before the
// register is written or a backup is kept: its state file stays as it was.
void TestEcrXch::numberBeyondItsPageIsRefusedBeforeWriting() {
    const QString register57 = state("bounds-57");
    // The first export makes the state file, whose bytes are the measure for the comparison after
    // the refused import.
    QCOMPARE(xch({"export", file("bounds-before.xch"), "--state", register57}).code, 0);
    const QByteArray before = fileBytes(register57);
    writeFile(file("bounds.xch"), "[ECR]\r\n[Values]\r\n13=7\r\n0=2,5\r\n327=9\r\n");
    const Run bounds = xch({"import", file("bounds.xch"), "--state", register57});
    QCOMPARE(bounds.code, 1);
    QVERIFY2(bounds.err.contains("bounds.xch\", строка 4: значение 2,5 настройки \"Основные\", "
                                 "\"Номер ККТ в магазине:\" (значение 0) вне её пределов для "
                                 "модели 57; допустимо: целое число от 0 до 255"),
             qPrintable(bounds.err));
    QVERIFY(!bounds.err.contains("восстановлены"));
    QCOMPARE(fileBytes(register57), before);
    // A backup the tool keeps by itself would stand beside the state file, with that file's name
    // and before-import in its own.
    const QStringList backups =
        QDir(dir.path()).entryList({QStringLiteral("bounds-57*before-import*")}, QDir::Files);
    QCOMPARE(backups, QStringList());
}

void TestEcrXch::progressOnlyOnATerminal() {
    const Run quiet = xch({"export", file("quiet.xch"), "--state", state("progress-57")});
    QCOMPARE(quiet.code, 0);
    QCOMPARE(quiet.out + quiet.err, QString());
    // QProcess connects the tool to pipes, so a terminal has to come from script(1), which runs a
    // command on a pseudo-terminal.
    if (QStandardPaths::findExecutable("script").isEmpty())
        QSKIP("no script(1) to give the tool a terminal");
    const QString command = QStringLiteral("'%1' export '%2' --state '%3'")
                                .arg(ECR_XCH, file("terminal.xch"), state("progress-57"));
    const Run terminal = [&] {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        process.setProcessEnvironment(env);
        // With -e, script passes on the exit code of the command, so the code checked below is the
        // tool's. Both output streams arrive through the one terminal, which is why progress is
        // looked for in out and err stays empty.
        process.start("script", {"-qec", command, "/dev/null"});
        process.waitForFinished(120000);
        return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), {}};
    }();
    QCOMPARE(terminal.code, 0);
    QVERIFY2(terminal.out.contains("Экспорт настроек [") && terminal.out.contains("100%"),
             qPrintable(terminal.out));
}

void TestEcrXch::catalogue() {
    const Run table = xch({"catalogue", "--model", "57"});
    QCOMPARE(table.code, 0);
    QCOMPARE(table.err, QString());
    QVERIFY(table.out.contains(
        QRegularExpression("Скидки/время +Применение скидок: +11 +значение +index list")));
    // One line a setting, also for labels a page breaks over two lines.
    const QStringList lines = table.out.split('\n', Qt::SkipEmptyParts);
    // The heading is skipped. Each other line must have a kind between double spaces; a label that
    // kept its line break would leave a line without one.
    for (const QString& line : lines.mid(1))
        QVERIFY2(line.contains(QRegularExpression("  (значение|текст|поле таблицы|особая)  ")),
                 qPrintable(line));
    const Run markdown = xch({"catalogue", "--markdown"});
    QCOMPARE(markdown.code, 0);
    QVERIFY(markdown.out.startsWith("# Settings reference"));
    QVERIFY(
        markdown.out.contains("| Применение скидок: | value 11 | index list | 0 = Запрещены<br>"));
}

void TestEcrXch::helpInRussianWithin80Columns() {
    const Run help = xch({"--help"});
    QCOMPARE(help.code, 0);
    QVERIFY(help.out.startsWith("Использование: ecr-xch КОМАНДА"));
    // At most 79 characters. QString counts a Cyrillic letter as one, so the limit is on
    // characters and not on the longer UTF-8 bytes.
    for (const QString& line : help.out.split('\n'))
        QVERIFY2(line.size() < 80, qPrintable(line));
    for (const char* option :
         {"--backup", "--driver-args", "--only", "--register", "--markdown", "--json", "--check"})
        QVERIFY2(help.out.contains(option), option);
}

void TestEcrXch::fullStandardOutputFails_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    // The files are made here because the rows name them and the test body gets nothing but the
    // arguments.
    writeFile(file("full-output.xch"), "[ECR]\r\n[Values]\r\n11=1\r\n");
    writeFile(file("full-output-b.xch"), "[ECR]\r\n[Values]\r\n11=2\r\n");
    QTest::newRow("catalogue") << QStringList{"catalogue"} << 1;
    QTest::newRow("show") << QStringList{"show", file("full-output.xch")} << 1;
    QTest::newRow("help") << QStringList{"--help"} << 1;
    // diff's 1 means "different": its trouble is 2.
    QTest::newRow("diff") << QStringList{"diff", file("full-output.xch"), file("full-output-b.xch")}
                          << 2;
    QTest::newRow("catalogue --json") << QStringList{"catalogue", "--json"} << 1;
    QTest::newRow("show --json") << QStringList{"show", file("full-output.xch"), "--json"} << 1;
    QTest::newRow("diff --json") << QStringList{"diff", file("full-output.xch"),
                                                file("full-output-b.xch"), "--json"}
                                 << 2;
    // import --check answers like diff.
    QTest::newRow("import --check --json")
        << QStringList{"import",  file("full-output.xch"), "--check", "--json",
                       "--state", state("full-output-57")}
        << 2;
}

void TestEcrXch::fullStandardOutputFails() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QProcess process;
    // Each write to /dev/full fails as on a full disk. Short output may wait in a buffer until the
    // end, so the tool has to notice a failed flush too, or it would exit with 0 and its output
    // lost.
    process.setStandardOutputFile("/dev/full");
    process.start(QStringLiteral(ECR_XCH), args);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), code);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains("не удалось вывести результат: нет места на диске"), qPrintable(err));
}

void TestEcrXch::killDuringExportLeavesTheOldFile() {
    const QByteArray old = "[ECR]\r\nModelNumber=1\r\n";
    writeFile(file("killed.xch"), old);
    QProcess process;
    // The latency stretches the export to about 651 x 20 ms, 13 seconds, which leaves ample room
    // to stop it halfway.
    process.start(QStringLiteral(ECR_XCH), {"export", file("killed.xch"), "--state",
                                            state("killed-57"), "--latency-ms", "20"});
    QVERIFY(process.waitForStarted());
    QTest::qWait(700); // well inside the export's 651 calls of 20 ms each
    // Makes sure that the kill really interrupts an export; one already finished or failed would
    // prove nothing about the old file.
    QCOMPARE(process.state(), QProcess::Running);
    // On Unix this is SIGKILL, which leaves the tool no chance to clean up. The untouched old file
    // and the missing leftovers must come from the way the new file is written.
    process.kill();
    QVERIFY(process.waitForFinished());
    QCOMPARE(fileBytes(file("killed.xch")), old);
    // A temporary file with killed.xch in its name would be found even when hidden.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.filter("killed.xch"), QStringList{"killed.xch"});
}

void TestEcrXch::fullDiskLeavesTheOldFile() {
    // A small disk of its own: a tmpfs in a mount namespace of the test's.
    const QString unshare = QStandardPaths::findExecutable("unshare");
    // Without unshare there is no way to mount a disk as an ordinary user, so the test is skipped
    // and not failed.
    if (unshare.isEmpty())
        QSKIP("no unshare(1) to mount a small disk");
    const QString disk = file("small-disk");
    QVERIFY(QDir().mkpath(disk));
    // In the script $0 is the tool, $1 the disk and $2 the state file, which lies outside the disk
    // so that only the exported file meets the lack of space. dd runs until the disk is full. The
    // old file goes to standard output, the folder listing to standard error, and the tool's exit
    // code is kept in rc across both.
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=64k none \"$1\" || exit 77; "
        "printf old > \"$1/x.xch\"; dd if=/dev/zero of=\"$1/fill\" bs=1k 2>/dev/null; "
        "\"$0\" export \"$1/x.xch\" --state \"$2\"; rc=$?; cat \"$1/x.xch\"; "
        "ls -A \"$1\" >&2; exit $rc");
    QProcess process;
    // A user namespace with a mapped root may mount without real root rights, and the mount
    // disappears with the namespace when the script ends.
    process.start(unshare, {"--user", "--map-root-user", "--mount", "sh", "-c", script,
                            QStringLiteral(ECR_XCH), disk, state("full-disk-57")});
    QVERIFY(process.waitForFinished(120000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // 77 is the script's own code for a failed mount. A message from unshare itself means that the
    // system does not allow the namespace; neither says anything about the tool.
    if (process.exitCode() == 77 || err.contains("unshare:"))
        QSKIP("no mount namespace here");
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(err.contains("x.xch\": нет места на диске"), qPrintable(err));
    // The export prints nothing itself, so the output is just what cat found in the file.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QString("old"));
    QVERIFY2(err.endsWith("fill\nx.xch\n"), qPrintable(err)); // no temporary file left
}

void TestEcrXch::exportRefusesTheStateFileOfItsRegister() {
    const QString reg = state("own-57");
    QCOMPARE(xch({"export", file("own.xch"), "--state", reg}).code, 0);
    writeFile(file("own-values.xch"), "[ECR]\r\n[Values]\r\n11=1\r\n");
    QCOMPARE(xch({"import", file("own-values.xch"), "--state", reg}).code, 0);
    const QByteArray before = fileBytes(reg);
    // An empty or unreadable state file would make the comparison at the end meaningless.
    QVERIFY(!before.isEmpty());
    // The lock file beside the state is in use by the same run, so writing the export over it is
    // refused just as well.
    for (const QString& target : {reg, reg + ".lock"}) {
        const Run run = xch({"export", target, "--state", reg});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains("занят другой программой"), qPrintable(run.err));
    }
    QCOMPARE(fileBytes(reg), before);
}

void TestEcrXch::controlCharactersNeverReachTheTerminal() {
    // The name holds the terminal sequence that sets a window title, from the escape byte to the
    // bell.
    const QString name = file("bad\x1b]0;title\aname.xch");
    writeFile(name, "[ECR]\r\n[Values]\r\n\x1b[2J=1\r\n");
    // The first path exists but has a key that is not a number; the second, with x added, does not
    // exist. Both messages quote the file name, so both ways of failing are covered.
    for (const QStringList& args : {QStringList{"show", name}, QStringList{"show", name + "x"}}) {
        const Run run = xch(args);
        QCOMPARE(run.code, 1);
        QVERIFY2(!run.err.contains(QChar(27)) && !run.err.contains(QChar(7)), qPrintable(run.err));
        // The name must still be recognisable, with the control characters spelled out: the bell,
        // \a in the source, appears as \x07.
        QVERIFY2(run.err.contains("bad\\x1b]0;title\\x07name.xch"), qPrintable(run.err));
    }
}

void TestEcrXch::longCellsAreCut() {
    const QByteArray caption(5000, 'a');
    writeFile(file("long-a.xch"), "[ECR]\r\n[Captions]\r\n119=\"" + caption + "\"\r\n");
    writeFile(file("long-b.xch"), "[ECR]\r\n[Captions]\r\n119=\"" + caption + "b\"\r\n");
    const Run show = xch({"show", file("long-a.xch")});
    QCOMPARE(show.code, 0);
    const Run diff = xch({"diff", file("long-a.xch"), file("long-b.xch")});
    // The comparison sees the whole texts: they differ in their last letter.
    QCOMPARE(diff.code, 1);
    // The limit on a line holds for both commands, whose cells would otherwise run to thousands of
    // characters.
    for (const Run& run : {show, diff}) {
        for (const QString& line : run.out.split('\n'))
            QVERIFY2(line.size() < 400, qPrintable(line.left(100)));
    }
    // The count includes the two quotes around the text: 5000 + 2 here and 5001 + 2 for the longer
    // caption. It shows the reader of a cut cell that more follows.
    QVERIFY2(show.out.contains("… (5002 симв.)"), qPrintable(show.out));
    QVERIFY2(diff.out.contains("… (5003 симв.)"), qPrintable(diff.out));
}

// The register's picture array takes 64 KB: the fifth picture of 576 x 200
// dots does not fit, after the register's own pictures were cleared.
void TestEcrXch::refusedPicturesPutTheRegisterBack() {
    // The register starts with a known value and a small picture, so that there is something to
    // lose and to bring back.
    const QString reg = state("pictures-57");
    const QByteArray before = "[ECR]\r\n[Values]\r\n11=1\r\n[Pictures]\r\n1=PICTURE;8;2\r\n"
                              "2=C3\r\n3=3C\r\n4=\r\n";
    writeFile(file("pictures-before.xch"), before);
    QCOMPARE(xch({"import", file("pictures-before.xch"), "--state", reg}).code, 0);
    QByteArray big = "[ECR]\r\n[Values]\r\n11=2\r\n[Pictures]\r\n";
    // Record numbers run on through all pictures. Each takes 1 + 200 + 1 = 202 records, so the
    // fifth begins at key 809.
    int key = 0;
    for (int picture = 0; picture < 5; ++picture) {
        big += QByteArray::number(++key) + "=PICTURE;576;200\r\n";
        // A row of 576 dots is 72 bytes, or 144 hex digits, and 200 rows make 14400 bytes. Four
        // pictures take 57600 of the 65536 bytes; the fifth would bring them to 72000.
        for (int row = 0; row < 200; ++row)
            big += QByteArray::number(++key) + '=' + QByteArray(144, 'F') + "\r\n";
        big += QByteArray::number(++key) + "=\r\n";
    }
    writeFile(file("pictures-big.xch"), big);
    const QString backup = file("pictures-backup.xch");
    const Run run = xch({"import", file("pictures-big.xch"), "--state", reg, "--backup", backup});
    QCOMPARE(run.code, 1);
    // The message has to say what was not written, that the settings are back and where the backup
    // lies, so that the user can still turn to it.
    QVERIFY2(run.err.contains("Не записано: картинка 5") &&
                 run.err.contains("Настройки ККТ восстановлены") && run.err.contains(backup),
             qPrintable(run.err));
    // Value 11 and the one picture are what they were.
    const Run diff = xch({"diff", file("pictures-before.xch"), "--register", "--state", reg});
    // The big file also set value 11 to 2, so no difference means that values as well as pictures
    // were put back.
    QCOMPARE(diff.code, 0);
    QCOMPARE(diff.out, QString());
}

// The window's export needs a GUI application in the test process, although the tool it is
// compared with runs without one.
QTEST_MAIN(TestEcrXch)
#include "tst_ecr_xch.moc"

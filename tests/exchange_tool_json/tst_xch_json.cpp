// ecr-xch's JSON documents as a program reads them: each valid against its
// schema, values as the register holds them, and import --check answering
// like diff without writing anything.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one finished process left behind. Output stays as raw bytes so it can go to the JSON parser
// or be compared exactly, while errors are decoded for searching and for failure messages.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs a program to its end, feeding input to its standard input. No event loop runs here: write()
// only buffers, and waitForFinished() does the actual sending and collects both output streams.
Run run(const QString& program, const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, args);
    process.write(input);
    // A child that reads its standard input to the end would wait forever without this, even when
    // input is empty.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        qWarning("%s did not finish", qPrintable(program));
    // An exit code means something only after a normal exit. A crash becomes -1, which no test
    // expects, so it can't pass for one of the tool's answers 0, 1 or 2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// ECR_XCH has to be a string literal supplied by the build, as do PYTHON, VALIDATOR and SCHEMA
// below.
Run xch(const QStringList& args) {
    return run(QStringLiteral(ECR_XCH), args);
}

// The schema's verdict on a document: empty when it is valid.
QString schemaViolations(const QByteArray& document, const QString& definition) {
    // The document goes in on standard input, and definition names the part of the schema to hold
    // it against, so one schema serves show, diff and catalogue.
    const Run check =
        run(QStringLiteral(PYTHON), {QStringLiteral(VALIDATOR), QStringLiteral(SCHEMA), definition},
            document);
    if (check.code == 0)
        return {};
    // The last two texts go in through one arg() call, which replaces both places in a single
    // pass. With chained calls, a "%3" inside the validator's output would itself be taken for a
    // place to fill.
    return QStringLiteral("exit %1: %2%3")
        .arg(check.code)
        .arg(QString::fromUtf8(check.out), check.err);
}

// Replaces any earlier content and writes the bytes as they are, so "\r\n" stays "\r\n". The file
// is closed on return, before the tool is started on it. QVERIFY leaves just this function when
// opening fails: the running test is marked failed, but its caller goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The const result matters: [] on a temporary then picks the const overload, which yields
// Undefined for a missing field. The non-const one would insert a null, and an isNull() check
// would pass for a field the tool never wrote. Output that isn't JSON gives a warning and an empty
// object, so the caller's comparisons fail.
const QJsonObject parsed(const QByteArray& out) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// A setting is identified by selector and purpose together. Purpose is compared as a JSON number,
// so "11" given as text doesn't match 11. An absent setting gives an empty object, const for the
// same reason as in parsed().
const QJsonObject settingOf(const QJsonObject& document, const QString& selector, int purpose) {
    for (const QJsonValue& setting : document["settings"].toArray()) {
        if (setting["selector"] == selector && setting["purpose"] == purpose)
            return setting.toObject();
    }
    return {};
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase() first, and feeds each test
// from the slot of the same name ending in _data. The files initTestCase() writes are shared and
// must stay unchanged, while tests that keep a register name state files of their own, so none
// sees another's changes.
class TestXchJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void documentsMatchTheirSchema_data();
    void documentsMatchTheirSchema();
    void schemaRefusesAMalformedDocument();
    void catalogueGivesTheBoundsOfNumbers();
    void showGivesValuesAsTheRegisterHoldsThem();
    void diffGivesBothSidesAndNullForAbsent();
    void importCheckAnswersLikeDiffAndWritesNothing();
    void importCheckOfABadFileIsTrouble_data();
    void importCheckOfABadFileIsTrouble();
    void importCheckUsesTheRegistersModel();
    void optionsWhereTheyDoNotApply_data();
    void optionsWhereTheyDoNotApply();

private:
    // Builds a path inside the temporary folder and creates nothing, so it also serves for state
    // files and for a file meant to be missing.
    QString file(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// A file with a list value, a number, a setting no page shows, a caption
// with a line break and a picture; and one that differs from it.
void TestXchJson::initTestCase() {
    // The tool's Qt wants the private runtime folder the test's environment names.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Qt can warn on standard error when this folder is missing or open to others, and
    // documentsMatchTheirSchema() wants that stream empty.
    if (!runtime.isEmpty()) {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // "\x7f*" is how the file writes a line break in a caption. The '*' also ends the C++ hex
    // escape; a hex digit in its place would be swallowed by it. The picture is a header 8 dots
    // wide, one row "FF" (two hex digits, 8 dots) and an empty record that closes it.
    writeFile(file("a.xch"), "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=1\r\n13=2,5\r\n1000=5\r\n"
                             "[Captions]\r\n119=\"a\x7f*b\"\r\n[Pictures]\r\n1=PICTURE;8;1\r\n"
                             "2=FF\r\n3=\r\n");
    // Against a.xch: 11 goes from 1 to 3, 12 is new, 1000 and the picture are gone, while 13 and
    // caption 119 are equal and must not be listed.
    writeFile(file("b.xch"),
              "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=3\r\n13=2,5\r\n12=0\r\n[Captions]\r\n"
              "119=\"a\x7f*b\"\r\n");
    // The file for comparing with a register and importing into one: it has no picture, and a
    // register on a new state file differs from it.
    writeFile(file("discounts.xch"), "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=1\r\n14=4\r\n"
                                     "[Captions]\r\n261=\"ofd.shop.ru\"\r\n");
}

// The expected codes follow diff: 0 when nothing differs, 1 when something does. The check of an
// import is held against the "diff" definition because it answers with the same kind of document.
// Both rows that use a register have their own state file.
void TestXchJson::documentsMatchTheirSchema_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("definition");
    QTest::newRow("show") << QStringList{"show", file("a.xch"), "--json"} << 0 << "show";
    QTest::newRow("show, other model's names")
        << QStringList{"show", file("a.xch"), "--json", "--model", "24"} << 0 << "show";
    QTest::newRow("diff of two files")
        << QStringList{"diff", file("a.xch"), file("b.xch"), "--json"} << 1 << "diff";
    QTest::newRow("diff, the same")
        << QStringList{"diff", file("a.xch"), file("a.xch"), "--json"} << 0 << "diff";
    QTest::newRow("diff with the register")
        << QStringList{"diff",    file("discounts.xch"),     "--register", "--json",
                       "--state", file("diff-register.json")}
        << 1 << "diff";
    QTest::newRow("import --check")
        << QStringList{"import",  file("discounts.xch"),    "--check", "--json",
                       "--state", file("check-schema.json")}
        << 1 << "diff";
    QTest::newRow("catalogue") << QStringList{"catalogue", "--json"} << 0 << "catalogue";
    QTest::newRow("catalogue of a two-place model")
        << QStringList{"catalogue", "--json", "--model", "24"} << 0 << "catalogue";
}

void TestXchJson::documentsMatchTheirSchema() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, definition);
    const Run tool = xch(args);
    // Code and error text come before the schema, so a tool that failed is reported with its own
    // message and not as an invalid empty document.
    QCOMPARE(tool.code, code);
    QCOMPARE(tool.err, QString());
    const QString violations = schemaViolations(tool.out, definition);
    QVERIFY2(violations.isEmpty(), qPrintable(violations));
}

// The schema is strict enough to tell a document that a reader would
// misread: a count given as a text, a field the schema does not know.
void TestXchJson::schemaRefusesAMalformedDocument() {
    // The document is first shown to be valid, so each refusal below can come only from the one
    // thing changed. The copies detach when written to, leaving the first document as it was.
    QJsonObject document = parsed(xch({"show", file("a.xch"), "--json"}).out);
    QVERIFY(schemaViolations(QJsonDocument(document).toJson(), "show").isEmpty());
    QJsonObject wrongType = document;
    wrongType["model"] = "57";
    QVERIFY(!schemaViolations(QJsonDocument(wrongType).toJson(), "show").isEmpty());
    QJsonObject unknown = document;
    unknown["extra"] = 1;
    QVERIFY(!schemaViolations(QJsonDocument(unknown).toJson(), "show").isEmpty());
    // A valid show document must fail as a catalogue, which proves that the definition passed to
    // the validator is really applied.
    QVERIFY(!schemaViolations(QJsonDocument(document).toJson(), "catalogue").isEmpty());
}

// A number whose editor has bounds carries them; other settings lack the fields.
void TestXchJson::catalogueGivesTheBoundsOfNumbers() {
    const QJsonObject document = parsed(xch({"catalogue", "--json", "--model", "13"}).out);
    const QJsonObject number = settingOf(document, "value", 0);
    QCOMPARE(number["label"].toString(), QStringLiteral("Номер ККТ в магазине:"));
    QCOMPARE(number["minimum"].toDouble(-1), 0.0);
    QCOMPARE(number["maximum"].toDouble(), 99.0);
    QCOMPARE(number["whole"].toBool(), true);
    QVERIFY(!number.contains("maxLength"));
    for (const int purpose : {11, 13}) {
        const QJsonObject other = settingOf(document, "value", purpose);
        // Without this, a setting missing from the catalogue would pass the checks below, since an
        // empty object contains none of the fields.
        QVERIFY(!other.isEmpty());
        for (const char* field : {"minimum", "maximum", "whole", "maxLength"})
            QVERIFY2(!other.contains(QLatin1String(field)), field);
    }
}

void TestXchJson::showGivesValuesAsTheRegisterHoldsThem() {
    const QJsonObject document = parsed(xch({"show", file("a.xch"), "--json"}).out);
    QCOMPARE(document["file"].toString(), QStringLiteral("a.xch"));
    QCOMPARE(document["model"].toInt(), 57);
    const QJsonObject list = settingOf(document, "value", 11);
    QCOMPARE(list["page"].toString(), QStringLiteral("Скидки/время"));
    QCOMPARE(list["label"].toString(), QStringLiteral("Применение скидок:"));
    QCOMPARE(list["kind"].toString(), QStringLiteral("index list"));
    QCOMPARE(list["value"].toDouble(), 1.0);
    QCOMPARE(list["item"].toString(), QStringLiteral("Разрешены на весь чек"));
    // A number keeps its fraction, whatever separator the file used.
    QCOMPARE(settingOf(document, "value", 13)["value"].toDouble(), 2.5);
    // isNull() is true for a written null but not for a missing field, so "item" has to be there
    // even for a setting without a list.
    QVERIFY(settingOf(document, "value", 13)["item"].isNull());
    const QJsonObject unnamed = settingOf(document, "value", 1000);
    QVERIFY(unnamed["page"].isNull() && unnamed["label"].isNull());
    QCOMPARE(unnamed["places"].toArray().size(), 0);
    // A caption is its text, unescaped: the line break is a line break.
    QCOMPARE(settingOf(document, "caption", 119)["value"].toString(), QStringLiteral("a\nb"));
    const QJsonArray pictures = document["pictures"].toArray();
    QCOMPARE(pictures.size(), 1);
    // Two records, the header and the row "FF": the empty third one isn't counted but is what
    // makes the picture closed.
    QCOMPARE(pictures[0]["records"].toInt(), 2);
    QVERIFY(pictures[0]["closed"].toBool());
}

void TestXchJson::diffGivesBothSidesAndNullForAbsent() {
    const Run tool = xch({"diff", file("a.xch"), file("b.xch"), "--json"});
    const QJsonObject document = parsed(tool.out);
    QCOMPARE(document["a"]["name"].toString(), QStringLiteral("a.xch"));
    QCOMPARE(document["b"]["source"].toString(), QStringLiteral("file"));
    QVERIFY(!document["same"].toBool());
    QStringList differing;
    for (const QJsonValue& setting : document["settings"].toArray())
        differing << setting["selector"].toString() + u' ' +
                         QString::number(setting["purpose"].toInt());
    // The exact list also fixes the order, by purpose as a number: sorted as text, 1000 would come
    // before 11.
    QCOMPARE(differing, (QStringList{"value 11", "value 12", "value 1000"}));
    const QJsonObject list = settingOf(document, "value", 11);
    QCOMPARE(list["a"]["item"].toString(), QStringLiteral("Разрешены на весь чек"));
    QCOMPARE(list["b"]["value"].toDouble(), 3.0);
    QCOMPARE(list["b"]["item"].toString(), QStringLiteral("Разрешены все"));
    QVERIFY(settingOf(document, "value", 12)["a"].isNull());
    QVERIFY(settingOf(document, "value", 1000)["b"].isNull());
    QCOMPARE(document["pictures"].toArray().size(), 1);
    QVERIFY(document["pictures"][0]["b"].isNull());
}

// The steps build on one register and their order matters: checks while the change is pending,
// then the real import, then checks that find nothing left to do.
void TestXchJson::importCheckAnswersLikeDiffAndWritesNothing() {
    const QString reg = file("check.json");
    const QStringList check{"import", file("discounts.xch"), "--check", "--state", reg};
    const Run before = xch(check + QStringList{"--json"});
    QCOMPARE(before.code, 1);
    const QJsonObject document = parsed(before.out);
    // Side a is the file and side b the register, so a change reads as b being replaced by a.
    QCOMPARE(document["b"]["source"].toString(), QStringLiteral("register"));
    QVERIFY(!settingOf(document, "value", 11).isEmpty());
    QVERIFY(!settingOf(document, "caption", 261).isEmpty());
    QCOMPARE(settingOf(document, "caption", 261)["a"]["value"].toString(),
             QStringLiteral("ofd.shop.ru"));
    // The text answer lists the same changes; a second check finds them
    // still to be made: the check wrote nothing.
    const Run text = xch(check);
    QCOMPARE(text.code, 1);
    QVERIFY2(text.out.contains("Применение скидок:") && text.out.contains("ККТ"),
             text.out.constData());
    QCOMPARE(xch(check).code, 1);
    // The same command without --check does write, and the state file carries the result over to
    // the next run of the tool.
    QCOMPARE(xch({"import", file("discounts.xch"), "--state", reg}).code, 0);
    const Run after = xch(check + QStringList{"--json"});
    QCOMPARE(after.code, 0);
    QVERIFY(parsed(after.out)["same"].toBool());
    // With nothing to change, the text answer is empty, not a line saying so.
    QCOMPARE(xch(check).out, QByteArray());
}

// The check refuses what the import refuses before its first write, with the
// import's own message (the file, the setting and its line), against the
// connected register's model and print line; only its exit code is 2.
void TestXchJson::importCheckOfABadFileIsTrouble_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("registerArgs");
    QTest::addColumn<QStringList>("message");
    const QStringList model57{"--model", "57"};
    QTest::newRow("missing file") << QByteArray() << model57 << QStringList{"missing.xch"};
    QTest::newRow("no ECR section")
        << QByteArray("[Values]\r\n11=1\r\n") << model57 << QStringList{"bad.xch", "[ECR]"};
    QTest::newRow("value not a number") << QByteArray("[ECR]\r\n[Values]\r\n11=one\r\n") << model57
                                        << QStringList{"bad.xch", "строка 3", "one"};
    QTest::newRow("key not a number")
        << QByteArray("[ECR]\r\n[Values]\r\nx=1\r\n") << model57 << QStringList{"bad.xch"};
    QTest::newRow("value outside its list")
        << QByteArray("[ECR]\r\n[Values]\r\n11=7\r\n") << model57
        << QStringList{"bad.xch", "строка 3", "\"Применение скидок:\"", "(значение 11)"};
    // The file names model 57, but the register is a 51 and its list decides.
    // importCheckUsesTheRegistersModel() has the same file accepted by a 57.
    QTest::newRow("value outside the list of the register's model")
        << QByteArray("[ECR]\r\nModelNumber=57\r\n[Values]\r\n44=6\r\n")
        << QStringList{"--model", "51"}
        << QStringList{"bad.xch", "строка 4", "(значение 44)", "модели 51"};
    // The row fits its header, 1000 hex digits of 4 dots making 4000, so what is left to refuse is
    // the width against the print line's 576.
    QTest::newRow("picture wider than the print line")
        << QByteArray("[ECR]\r\n[Pictures]\r\n1=PICTURE;4000;1\r\n2=") + QByteArray(1000, 'F') +
               QByteArray("\r\n3=\r\n")
        << model57 << QStringList{"bad.xch", "строка 3", "4000", "576"};
    QTest::newRow("picture without its terminator")
        << QByteArray("[ECR]\r\n[Pictures]\r\n1=PICTURE;8;1\r\n2=FF\r\n") << model57
        << QStringList{"bad.xch", "не закончена"};
}

void TestXchJson::importCheckOfABadFileIsTrouble() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, registerArgs);
    QFETCH(QStringList, message);
    const QString name = content.isEmpty() ? file("missing.xch") : file("bad.xch");
    if (!content.isEmpty())
        writeFile(name, content);
    // Check and import get the same model and state file, so that their messages can be compared
    // word for word.
    const QStringList target = registerArgs + QStringList{"--state", file("bad-check.json")};
    const Run check = xch(QStringList{"import", name, "--check", "--json"} + target);
    QCOMPARE(check.code, 2);
    // On trouble nothing goes to standard output, not even with --json, so a reader never gets a
    // partial document.
    QCOMPARE(check.out, QByteArray());
    for (const QString& part : message)
        QVERIFY2(check.err.contains(part), qPrintable(check.err));
    const Run import = xch(QStringList{"import", name} + target);
    QCOMPARE(import.code, 1);
    QCOMPARE(check.err, import.err);
}

// Against a register of the model that offers the value, the same file is
// checked through and its change listed.
void TestXchJson::importCheckUsesTheRegistersModel() {
    writeFile(file("model57.xch"), "[ECR]\r\nModelNumber=57\r\n[Values]\r\n44=6\r\n");
    const Run check = xch({"import", file("model57.xch"), "--check", "--json", "--model", "57",
                           "--state", file("model57-check.json")});
    // Comparing the error text before the code makes a refusal show its reason when the test
    // fails.
    QCOMPARE(check.err, QString());
    QCOMPARE(check.code, 1);
    const QJsonObject port = settingOf(parsed(check.out), "value", 44);
    QCOMPARE(port["a"]["value"].toDouble(), 6.0);
    QCOMPARE(port["b"]["value"].toDouble(), 0.0);
}

// None of these files is created by the tests: the complaint has to be about the option, whatever
// the file names are.
void TestXchJson::optionsWhereTheyDoNotApply_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("--json for export") << QStringList{"export", "x.xch", "--json"} << "--json";
    QTest::newRow("--json for a real import")
        << QStringList{"import", "x.xch", "--json"} << "--json";
    QTest::newRow("--check for diff") << QStringList{"diff", "a", "b", "--check"} << "--check";
    QTest::newRow("--backup for a check that writes nothing")
        << QStringList{"import", "x.xch", "--check", "--backup", "copy.xch"} << "--backup";
    QTest::newRow("--json and --markdown")
        << QStringList{"catalogue", "--json", "--markdown"} << "--markdown";
}

void TestXchJson::optionsWhereTheyDoNotApply() {
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run tool = xch(args);
    // Wrong usage answers 2, as a failed check does, which keeps it apart from the 1 that means
    // differences were found.
    QCOMPARE(tool.code, 2);
    QCOMPARE(tool.out, QByteArray());
    QVERIFY2(tool.err.contains(message), qPrintable(tool.err));
}

// The main function without a GUI lets the test run where there is no display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestXchJson)
#include "tst_xch_json.moc"

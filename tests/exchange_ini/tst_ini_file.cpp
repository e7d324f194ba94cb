/*
 * Checks IniFile and IniFileWriter at the level of bytes: text goes in as literal bytes and what
 * the writer leaves on disk is compared byte for byte. Reading is a table of rows run by one body,
 * while the writing tests open a writer on a path in one shared temporary folder, write keys and
 * look at the raw file afterwards. A writer's text reaches its path at close, so the tests close
 * before they look, except the one that drops its writer on purpose. Refusals are expected as
 * EcrError, and a refused write must leave the writer usable.
 */
#include "core/CodePage.h"
#include "core/EcrError.h"
#include "core/IniFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ecr;

// The INI file reads and writes as the Windows private-profile routines do.
class TestIniFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void firstOfDuplicateKeysAndSections();
    void hugeValueComesBackWhole();
    void unreadableFileNamesIt();
    void newFileLayout();
    void keyWrittenAgainAndEarlierSection();
    void createdForItsOwnerOnly();
    void replacesAnOldFileAndRefusesLineBreaks();
    void stoppedWriterLeavesTheOldFile();
    void everyCodePageCharacterIsItsByte();
    void refusesCharactersOutsideTheCodePage_data();
    void refusesCharactersOutsideTheCodePage();

private:
    // One folder serves the whole run, so tests stay apart only by file name: a new test needs a
    // name of its own. The rows of the code page refusals share outside.ini, each replacing it
    // with a new writer.
    QTemporaryDir dir;
};

namespace {

// A file that cannot be opened gives an empty array, so a missing file shows up as a failed
// comparison with the expected bytes.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Wraps the bytes as the value of k in a one-section file. They must hold no NUL, which would end
// the C string, and no line break, which would end the value.
QString cp1251(const char* bytes) {
    return IniFile::fromBytes(QByteArray("[S]\nk=") + bytes).value("S", "k");
}

} // namespace

// Each row: the file's bytes, a section, the keys it lists and the value read
// for each of them.
void TestIniFile::reading_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");

    // These three letters are C6 F3 EA in Windows-1251 and D0 96 D1 83 D0 BA in UTF-8; rows below
    // expect the same text from either form.
    const QString cyr = QString::fromUtf8("Жук");
    QTest::newRow("CRLF") << QByteArray("[S]\r\na=1\r\nb=2\r\n") << "S" << QStringList{"a", "b"}
                          << QStringList{"1", "2"};
    QTest::newRow("LF, CR, mixed, no last line end")
        << QByteArray("[S]\na=1\rb=2\r\n\nc=3") << "S" << QStringList{"a", "b", "c"}
        << QStringList{"1", "2", "3"};
    // Space, tab, 0B, 0C and 1A are stripped around a header, a key and a value alike, so the
    // second line reads as key a with value 1.
    QTest::newRow("whitespace at both ends of lines")
        << QByteArray(" \t[S] \x0b\n\x0c a \t= \x1a 1 \x0b\n") << "S" << QStringList{"a"}
        << QStringList{"1"};
    // 08, 1F, 1C, A0 and 7F do not count as whitespace. Stripping stops at the first such byte,
    // which is why the space behind 1C stays in the value.
    QTest::newRow("other control bytes are characters")
        << QByteArray("[S]\n\x08k\x1f=\x1c v\xa0\x7f\n") << "S"
        << QStringList{QString::fromUtf8("\x08k\x1f")}
        << QStringList{QString::fromUtf8("\x1c v\u00a0\x7f")};
    QTest::newRow("Windows-1251 in names and values")
        << QByteArray("[\xc6\xf3\xea]\n\xc6\xf3\xea=\xc6\xf3\xea\n") << cyr << QStringList{cyr}
        << QStringList{cyr};
    // The mark switches the reader from Windows-1251 to UTF-8. The euro sign is chosen from
    // outside Cyrillic but is still a character Windows-1251 has.
    QTest::newRow("UTF-8 after a byte order mark")
        << QByteArray("\xef\xbb\xbf[S]\nk=\xd0\x96\xd1\x83\xd0\xba \xe2\x82\xac\n") << "S"
        << QStringList{"k"} << QStringList{cyr + QString::fromUtf8(" \u20ac")};
    // The length is passed because a plain C string would end at the NUL. Eleven bytes reach up to
    // cd and leave out the final line feed.
    QTest::newRow("NUL ends a value")
        << QByteArray("[S]\nk=ab\0cd\n", 11) << "S" << QStringList{"k"} << QStringList{"ab"};
    QTest::newRow("header drops the rest of its line")
        << QByteArray("[S]x=2\ny=3\n") << "S" << QStringList{"y"} << QStringList{"3"};
    // Cutting at the first bracket would name the section a, and the lookup of a]b would then list
    // nothing.
    QTest::newRow("name runs to the last bracket, trimmed")
        << QByteArray("[ a]b ]\nk=1\n") << "a]b" << QStringList{"k"} << QStringList{"1"};
    QTest::newRow("bracket line without a closing bracket is a key")
        << QByteArray("[S]\n[x=1\n") << "S" << QStringList{"[x"} << QStringList{"1"};
    QTest::newRow("ASCII letters of names without case")
        << QByteArray("[vAlUeS]\nKey=1\n") << "Values" << QStringList{"Key"} << QStringList{"1"};
    // Only ASCII letters are folded: the file says Жук, the row asks for ЖУК, and no key comes
    // back.
    QTest::newRow("Cyrillic letters of names with case")
        << QByteArray("[\xc6\xf3\xea]\nk=1\n") << QString::fromUtf8("ЖУК") << QStringList{}
        << QStringList{};
    QTest::newRow("lines before the first header are out of reach")
        << QByteArray("k=0\n[S]\n") << "S" << QStringList{} << QStringList{};
    QTest::newRow("missing section")
        << QByteArray("[S]\nk=1\n") << "T" << QStringList{} << QStringList{};
    QTest::newRow("empty file") << QByteArray() << "S" << QStringList{} << QStringList{};
    QTest::newRow("split at the first equals sign")
        << QByteArray("[S]\nk \t=a=b\n") << "S" << QStringList{"k"} << QStringList{"a=b"};
    // Only a semicolon at the start of the trimmed line makes a comment. A number sign or two
    // slashes begin an ordinary key, and a semicolon inside a value belongs to the value.
    QTest::newRow("comments, lines without equals sign")
        << QByteArray("[S]\n;c=1\n  ;d=2\nplain\n#e=3\n//f=4\ng=5;6#7\n") << "S"
        << QStringList{"#e", "//f", "g"} << QStringList{"3", "4", "5;6#7"};
    // A pair is removed once, and only if both ends carry the same quote: the lone quote of b and
    // the mixed ones of e stay, and the four quotes of g leave two. Whitespace outside the quotes
    // goes first, so f keeps just its inner spaces.
    QTest::newRow("one pair of enclosing quotes")
        << QByteArray("[S]\na=\"\"\nb=\"\nc=\"a\"b\"\nd='x'\ne=\"x'\nf= \" x \" \ng=\"\"\"\"\n")
        << "S" << QStringList{"a", "b", "c", "d", "e", "f", "g"}
        << QStringList{"", "\"", "a\"b", "x", "\"x'", " x ", "\"\""};
    QTest::newRow("empty value") << QByteArray("[S]\nk=\n") << "S" << QStringList{"k"}
                                 << QStringList{""};
}

void TestIniFile::reading() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);
    const IniFile ini = IniFile::fromBytes(bytes);
    QCOMPARE(ini.keys(section), keys);
    QStringList read;
    // No row expects this default, so a key that is listed but cannot be looked up fails the
    // comparison instead of passing as an empty value.
    for (const QString& key : keys)
        read << ini.value(section, key, QStringLiteral("<none>"));
    QCOMPARE(read, values);
}

void TestIniFile::firstOfDuplicateKeysAndSections() {
    const IniFile ini = IniFile::fromBytes("[S]\nk=1\nK=2\nk=3\n[T]\nx=1\n[s]\nk=4\nm=5\n");
    // The list keeps duplicates in file order, while a lookup ignores case and stops at the first
    // match: K=2 is listed, yet asking for K gives the 1 of k.
    QCOMPARE(ini.keys("S"), (QStringList{"k", "K", "k"}));
    QCOMPARE(ini.value("S", "K"), QString("1"));
    // The key m stands only in the second section of that name, [s], and lookups never get past
    // the first one.
    QCOMPARE(ini.value("S", "m", "none"), QString("none"));
    QVERIFY(ini.hasSection("t"));
    QVERIFY(!ini.hasSection("U"));
    // The letter ё has its byte B8 apart from the run C0 to FF that holds the letters from А to я,
    // so it is tried separately.
    QCOMPARE(cp1251("\xc0\xff\xb8"), QString::fromUtf8("Аяё"));
}

void TestIniFile::hugeValueComesBackWhole() {
    // Well above 65535 characters, so a fixed buffer or a 16-bit length would show as a shorter
    // value.
    const QByteArray big(200000, 'x');
    QCOMPARE(IniFile::fromBytes("[S]\nk=" + big + "\n").value("S", "k").size(), big.size());
}

void TestIniFile::unreadableFileNamesIt() {
    const QString missing = dir.filePath("missing.xch");
    // A path that does not exist and a path that is a folder fail for different reasons, but both
    // must throw and name the path.
    for (const QString& path : {missing, dir.path()}) {
        try {
            IniFile::load(path);
            QFAIL("no error");
        } catch (const EcrError& error) {
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
    }
}

void TestIniFile::newFileLayout() {
    const QString path = dir.filePath("layout.ini");
    IniFileWriter writer(path);
    writer.write("ECR", "ModelNumber", "57");
    // Leading spaces are lost in the file, as the expected 0=1,5 shows. A caller that wants to
    // keep spaces passes the quotes itself, as the next write does; they are stored as given and
    // removed on reading.
    writer.write("Values", "0", "  1,5");
    writer.write("Values", "1", "\"  a  \"");
    writer.write("Captions", "2", QString::fromUtf8("Жук"));
    writer.write("Pictures", "3", "");
    writer.close();
    QCOMPARE(readAll(path), QByteArray("[ECR]\r\nModelNumber=57\r\n[Values]\r\n0=1,5\r\n"
                                       "1=\"  a  \"\r\n[Captions]\r\n2=\xc6\xf3\xea\r\n"
                                       "[Pictures]\r\n3=\r\n"));
    const IniFile back = IniFile::load(path);
    QCOMPARE(back.value("Values", "1"), QString("  a  "));
    QCOMPARE(back.value("Captions", "2"), QString::fromUtf8("Жук"));
}

// Names match without case when writing too. Section a is the earlier [A], so z=3 lands there and
// not at the end of the file, and key Y replaces the whole line y=2, spelling included.
void TestIniFile::keyWrittenAgainAndEarlierSection() {
    const QString path = dir.filePath("rewrite.ini");
    IniFileWriter writer(path);
    writer.write("A", "x", "1");
    writer.write("B", "y", "2");
    writer.write("a", "z", "3");
    writer.write("B", "Y", "4");
    writer.close();
    QCOMPARE(readAll(path), QByteArray("[A]\r\nx=1\r\nz=3\r\n[B]\r\nY=4\r\n"));
}

void TestIniFile::createdForItsOwnerOnly() {
    const QString path = dir.filePath("private.ini");
    IniFileWriter writer(path);
    writer.write("S", "k", "v");
    writer.close();
    // The mask takes only the read and write bits of group and others; the result must be no bits
    // at all.
    QCOMPARE(QFile::permissions(path) &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QVERIFY(QFile::permissions(path).testFlag(QFile::ReadOwner));
    QVERIFY(QFile::permissions(path).testFlag(QFile::WriteOwner));
}

void TestIniFile::replacesAnOldFileAndRefusesLineBreaks() {
    const QString path = dir.filePath("existing.ini");
    // The second round meets a path that already exists, so close has to put the new file over the
    // old one.
    for (const char* value : {"old", "new"}) {
        IniFileWriter writer(path);
        writer.write("S", "k", value);
        writer.close();
    }
    QCOMPARE(readAll(path), QByteArray("[S]\r\nk=new\r\n"));

    const QString broken = dir.filePath("broken.ini");
    IniFileWriter writer(broken);
    writer.write("S", "a", "1");
    // Either character alone ends a line for the reader: x\ny would come back as the value x and a
    // stray line y.
    for (const QString& value : {QString("x\ny"), QString("x\ry")}) {
        try {
            writer.write("S", "b", value);
            QFAIL("no error");
        } catch (const EcrError& error) {
            QVERIFY2(error.message().contains(broken), qPrintable(error.message()));
        }
    }
    // Let through, this name would plant a second header, [T], in the file.
    QVERIFY_THROWS_EXCEPTION(EcrError, writer.write("S\n[T]", "b", "1"));
    writer.close();
    QCOMPARE(readAll(broken), QByteArray("[S]\r\na=1\r\n"));
}

void TestIniFile::stoppedWriterLeavesTheOldFile() {
    const QString path = dir.filePath("stopped.ini");
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[S]\r\nold=1\r\n");
    old.close();
    {
        // The scope ends without close, so the writer's destructor has to drop the text and leave
        // the old file in place.
        IniFileWriter writer(path);
        writer.write("S", "a", "1");
    }
    QCOMPARE(readAll(path), QByteArray("[S]\r\nold=1\r\n"));
    // Hidden files are listed as well, so a temporary file with a leading dot and "stopped" in its
    // name would be found.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("stopped"),
             QStringList{"stopped.ini"});
}

void TestIniFile::everyCodePageCharacterIsItsByte() {
    QByteArray bytes;
    QString text;
    // Starts behind the space, which would be stripped at the start of a name. Codes for which
    // ansiChar answers U+FFFD have no character and are left out.
    for (int code = 0x21; code < 256; ++code) {
        if (ansiChar(code) == QChar(QChar::ReplacementCharacter))
            continue;
        bytes.append(char(code));
        text.append(ansiChar(code));
    }
    const QString path = dir.filePath("codepage.ini");
    IniFileWriter writer(path);
    writer.write(text, text, text);
    writer.close();
    // The text holds an equals sign, so as a key it would be split there on reading; that is why
    // the raw bytes are compared.
    QCOMPARE(readAll(path), "[" + bytes + "]\r\n" + bytes + "=" + bytes + "\r\n");
}

void TestIniFile::refusesCharactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The code point the message must name: the first one that does not convert.
    QTest::addColumn<QString>("named");
    QTest::newRow("in a value") << "S"
                                << "k" << u"a\u0100"_qs << "U+0100";
    // The euro sign U+20AC converts and its neighbour U+20AD does not, so the message must get
    // past the first character.
    QTest::newRow("in a key") << "S" << u"\u20AC\u20AD"_qs << "1"
                              << "U+20AD";
    QTest::newRow("in a new section's name") << u"T\u0450"_qs << "k"
                                             << "1"
                                             << "U+0450";
    // U+0452 to U+045C all convert and U+045D does not. The value's U+0100 is bad as well, so the
    // row also fixes the order: the section name is reported before the value.
    QTest::newRow("in a new section's name before its value")
        << u"T\u0452\u0453\u0454\u0455\u0456\u0457\u0458\u0459\u045A\u045B\u045C\u045D"_qs << "k"
        << u"\u0100"_qs << "U+045D";
    // Conversion goes by UTF-16 unit: U+1F600 is the pair D83D DE00, and the first half is the one
    // named.
    QTest::newRow("written as a surrogate pair") << "S"
                                                 << "k" << u"\U0001F600"_qs << "U+D83D";
}

// A refused write leaves the file's text as it was: no half line, no empty
// section.
void TestIniFile::refusesCharactersOutsideTheCodePage() {
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, named);
    const QString path = dir.filePath("outside.ini");
    IniFileWriter writer(path);
    writer.write("S", "a", "1");
    try {
        writer.write(section, key, value);
        QFAIL("no error");
    } catch (const EcrError& error) {
        QVERIFY2(error.message().contains(named) && error.message().contains("Windows-1251"),
                 qPrintable(error.message()));
    }
    // This line must follow a=1 directly; a leftover header or half line of the refused write
    // would stand between them in the comparison below.
    writer.write("S", "b", "2");
    writer.close();
    QCOMPARE(readAll(path), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_ini_file.moc"

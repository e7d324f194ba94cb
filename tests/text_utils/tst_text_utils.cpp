/*
 * Checks the text helpers with Qt Test: fitting two strings into a fixed width, escaping control
 * characters, swapping characters by code, and converting to and from Windows-1251 bytes. Two
 * tests are table-driven: Qt Test calls the slot with the matching _data name first, then runs the
 * test body once per row. The other tests hold their inputs inline, and no state is shared between
 * tests.
 */
#include "core/TextUtils.h"

#include <QTest>

using namespace ecr;

class TestTextUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void composeLine_data();
    void composeLine();
    void escapeRoundTrip_data();
    void escapeRoundTrip();
    void unescapeOpenPoints();
    void replaceChars();
    void wideToAnsi();
};

void TestTextUtils::composeLine_data() {
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");

    QTest::newRow("both fit with room") << "LLLL"
                                        << "RRRRRR" << 16 << "LLLL......RRRRRR";
    QTest::newRow("both fit exactly") << "LLLL"
                                      << "RRRRRR" << 11 << "LLLL.RRRRRR";
    // Ten letters and one filler need 11 columns, so at 10 the left text gives up a letter while
    // the right stays whole.
    QTest::newRow("left cut") << "LLLL"
                              << "RRRRRR" << 10 << "LLL.RRRRRR";
    QTest::newRow("right cut") << "LL"
                               << "RRRRRRRRRR" << 8 << "LL.RRRRR";
    // One of the 8 columns goes to the filler; the other 7 split 3 and 4, the odd one going to the
    // right.
    QTest::newRow("both cut") << "ABCDEFGHIJ"
                              << "abcdefghij" << 8 << "ABC.abcd";
    QTest::newRow("empty right, long left") << "ABCDEFGH"
                                            << "" << 5 << "ABCD.";
    QTest::newRow("empty left, long right") << ""
                                            << "abcdefgh" << 5 << ".abcd";
    // The filler outranks both texts: a single column shows only the dot.
    QTest::newRow("width one") << "AB"
                               << "ab" << 1 << ".";
    QTest::newRow("width zero") << "AB"
                                << "ab" << 0 << "";
    QTest::newRow("negative width") << "AB"
                                    << "ab" << -3 << "";
    QTest::newRow("both empty") << ""
                                << "" << 3 << "...";
}

void TestTextUtils::composeLine() {
    // QFETCH looks columns up by variable name and type, so both must match the addColumn calls.
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(ComposeLine(left, right, u'.', width), expected);
}

void TestTextUtils::escapeRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    const QChar m(127);
    QTest::newRow("printable") << u"Касса №1 »"_qs << u"Касса №1 »"_qs;
    // An escaped character is the marker 127 followed by its code plus 32: tab is 9 + 32 = 41, a
    // closing parenthesis.
    QTest::newRow("tab") << "a\tb" << QString("a") + m + ")b";
    QTest::newRow("cr lf") << "\r\n" << QString(m) + "-" + m + "*";
    QTest::newRow("nul") << QString(QChar(0)) << QString(m) + " ";
    QTest::newRow("unit separator") << QString(QChar(31)) << QString(m) + "?";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextUtils::escapeRoundTrip() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(escapeControlChars(text), escaped);
    QCOMPARE(unescapeControlChars(escaped), text);
}

void TestTextUtils::unescapeOpenPoints() {
    const QChar m(127);
    // The marker of an older file is kept by escaping and read as a marker.
    QCOMPARE(escapeControlChars(QString("a") + m + "b"), QString("a") + m + "b");
    // The letter b is 98, and 98 - 32 = 66 is B, so text that already holds the marker does not
    // survive a round trip.
    QCOMPARE(unescapeControlChars(QString("a") + m + "b"), QString("aB"));
    // A trailing marker is dropped rather than turned into a letter.
    QCOMPARE(unescapeControlChars(QString("ab") + m), QString("ab"));
    // Codes are Windows-1251 codes: 187 - 32 = 155, the single right quote.
    QCOMPARE(unescapeControlChars(QString(m) + QChar(0x00BB)), QString(QChar(0x203A)));
    // A character the code page lacks cannot have been escaped: kept as it is.
    QCOMPARE(unescapeControlChars(QString(m) + QChar(0x4E2D)), QString(QChar(0x4E2D)));
}

void TestTextUtils::replaceChars() {
    const QString text = u"Имя\tФамилия\t"_qs;
    QCOMPARE(tabsToTabSigns(text), u"Имя»Фамилия»"_qs);
    // This restores the text only because it has no » of its own, which would also become a tab.
    QCOMPARE(tabSignsToTabs(tabsToTabSigns(text)), text);
    QCOMPARE(ReplaceChars(text, CharSet(), u'x'), text);
    QCOMPARE(ReplaceChars(u"abc"_qs, makeCharSet({9, 187}), u'x'), u"abc"_qs);
    // Codes of Cyrillic letters are their Windows-1251 bytes (А = 192).
    QCOMPARE(ReplaceChars(u"АбА"_qs, makeCharSet({192}), u'-'), u"-б-"_qs);
    QString inPlace = u"a»b"_qs;
    replaceCharsInPlace(inPlace, makeCharSet({TabSignCode}), QChar(TabCode));
    QCOMPARE(inPlace, QString("a\tb"));
}

void TestTextUtils::wideToAnsi() {
    QString text = u"Я中"_qs;
    text += QChar(0);
    text += u'z';
    const QByteArray bytes = WideToAnsi(text);
    QCOMPARE(bytes.size(), 4);
    // The explicit length is needed because the data contains a zero byte, where a plain C string
    // would end.
    QCOMPARE(bytes, QByteArray("\xDF?\0z", 4));
    QCOMPARE(ansiToWide(QByteArray("\xC0\xBB", 2)), u"А»"_qs);
    QCOMPARE(WideToAnsi(QString()), QByteArray());
    QCOMPARE(WideToAnsi(u"a\U0001F600b"_qs), QByteArray("a?b")); // a surrogate pair is one '?'
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextUtils)
#include "tst_text_utils.moc"

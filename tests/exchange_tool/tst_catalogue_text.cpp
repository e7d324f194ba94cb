// The settings catalogue the exchange tool reads as data is the one the
// wizard's pages give.

#include "CatalogueText.h"
#include "window/SettingsCatalogue.h"

#include <QTest>

using namespace ecr;

namespace {

// Flattens each entry to one line of text, so that a failed comparison of two catalogues shows the
// first entry that differs. A field that is not added here is not compared.
QStringList linesOf(const QList<CatalogueEntry>& catalogue) {
    QStringList lines;
    for (const CatalogueEntry& e : catalogue) {
        QStringList choices;
        for (const auto& [value, text] : e.choices)
            choices << QString::number(value) + QLatin1Char('=') + text;
        // Keeps an unset limit apart from zero: a minimum of 0 gives "0", none gives "-".
        const auto optional = [](const auto& number) {
            return number ? QString::number(*number) : QStringLiteral("-");
        };
        lines << QStringList{e.page,
                             e.label,
                             QString::number(int(e.selector)),
                             QString::number(e.purpose),
                             QString::number(e.field.table),
                             QString::number(e.field.row),
                             QString::number(e.field.field),
                             QString::number(e.field.fieldType),
                             e.kind,
                             choices.join('|'),
                             optional(e.minimum),
                             optional(e.maximum),
                             QString::number(e.whole),
                             optional(e.maxLength)}
                     .join(QLatin1Char(';'));
    }
    return lines;
}

} // namespace

class TestCatalogueText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtCatalogueIsThePages_data() {
        QTest::addColumn<int>("model");
        QTest::newRow("0") << 0;
        QTest::newRow("14") << 14;
        QTest::newRow("56") << 56;
        QTest::newRow("57, taxes per department") << 57;
        // 313 is 256 + 57, so its low eight bits are 57.
        QTest::newRow("313, the low bits of 57") << 313;
        QTest::newRow("255") << 255;
    }

    void builtCatalogueIsThePages() {
        QFETCH(int, model);
        const QStringList pages = linesOf(wizardSettingsCatalogue(model));
        // Without this, two empty catalogues would compare as equal.
        QVERIFY(!pages.isEmpty());
        QCOMPARE(linesOf(BuiltSettingsCatalogue(model)), pages);
    }

    // Tabs, line breaks and backslashes in a text come back as they were.
    void textsComeBackWhole() {
        // A single \t in the literal is a real tab between fields; \\t is a backslash and a t, the
        // escaped tab inside a text. C lines hold a list of choices, E lines an entry, and M lines
        // a model followed by the indexes of its entries. Here model 57 names entry 0 twice, hence
        // two entries from one E line.
        const QString text =
            QStringLiteral("C\t0\tНет\\tда\t1\tдва\\nстроки\n"
                           "E\tПечать\tМетка\\\\с\\tзнаками\t0\t7\t0\t0\t0\t1\tindex list\t0\n"
                           "M\t57\t0\t0\n");
        // The M line says 57, and 313 finds it by its low bits.
        const QList<CatalogueEntry> catalogue = CatalogueFromText(text, 57 + 256);
        QCOMPARE(catalogue.size(), 2);
        // The text holds two backslashes and an escaped tab here, which must become one backslash
        // and a real tab.
        QCOMPARE(catalogue[0].label, QStringLiteral("Метка\\с\tзнаками"));
        QCOMPARE(catalogue[0].purpose, 7);
        QCOMPARE(catalogue[0].choices.size(), 2);
        QCOMPARE(catalogue[0].choices[1].second, QStringLiteral("два\nстроки"));
        QCOMPARE(catalogue[0].choices[0].second, QStringLiteral("Нет\tда"));
        // No M line names 56, and such a model gets an empty catalogue, not an error.
        QVERIFY(CatalogueFromText(text, 56).isEmpty());
    }

    // An entry's limits come back; a bound or length left empty is none.
    void limitsComeBack() {
        // The last five fields of an E line are the choice list, minimum, maximum, whole number
        // flag and greatest length. The list is -1 where the entry has no choices, and the M line
        // gives model 57 the entries 0 and 1.
        const QString text =
            QStringLiteral("E\tОФД\tПорт:\t0\t286\t0\t0\t0\t0\tnumber\t-1\t0\t65535\t1\t\n"
                           "E\tОФД\tАдрес:\t1\t261\t0\t0\t0\t0\ttext\t-1\t\t\t0\t64\n"
                           "M\t57\t0\t1\n");
        const QList<CatalogueEntry> catalogue = CatalogueFromText(text, 57);
        QCOMPARE(catalogue.size(), 2);
        // A bound of 0 is a real bound and must not be taken for an empty field.
        QCOMPARE(catalogue[0].minimum, std::optional(0.0));
        QCOMPARE(catalogue[0].maximum, std::optional(65535.0));
        QVERIFY(catalogue[0].whole);
        QCOMPARE(catalogue[0].maxLength, std::nullopt);
        QCOMPARE(catalogue[1].minimum, std::nullopt);
        QCOMPARE(catalogue[1].maximum, std::nullopt);
        QVERIFY(!catalogue[1].whole);
        QCOMPARE(catalogue[1].maxLength, std::optional(64));
    }
};

QTEST_MAIN(TestCatalogueText)
#include "tst_catalogue_text.moc"

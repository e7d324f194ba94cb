// The tab "Скорость печати": the print speed limits.

#include "pages/PrintSpeedPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace ecr;

namespace {

using SpeedTab = PageOnTab<PrintSpeedPage>;

// Picks item index of combo from the keyboard, as the user does.
void pick(QComboBox* combo, int index) {
    // With index 0 this is Home alone. That still changes a list that shows nothing, from index -1
    // to 0, which the test of unknown speeds relies on.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace

// Seven lists stand for the settings 262 to 268, each with the same five speeds under the codes 0
// to 4. The tests check that codes map to items both ways, and that a code without an item is
// neither shown nor overwritten.
class TestPrintSpeedPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void readsAndWritesEveryRowInItsOrder() {
        SpeedTab tab(57, "TSPrintSpeed");
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(read, (QStringList{"262", "263", "264", "265", "266", "267", "268"}));
        QVERIFY(!tab.page->modified);
        QCOMPARE(tab.page->stepCount(), 7);
        // Setting 268 holds code 2, which is the item 220мм/с; the write below sends the same 2
        // back.
        QCOMPARE(tab.control<QComboBox>("cbSpeedBitmap")->currentText(), QStringLiteral("220мм/с"));
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>()) {
            QCOMPARE(combo->count(), 5);
            QCOMPARE(combo->itemText(4), QStringLiteral("300мм/с"));
            // The code travels as the item's data, checked here on the last item. Typing is ruled
            // out below, so a speed always comes from the list.
            QCOMPARE(combo->itemData(4).toInt(), 4);
            QVERIFY(!combo->isEditable());
        }

        // cbSpeedFont3 is setting 264: item 1 must arrive as 264=1 while the other six keep what
        // was read.
        pick(tab.control<QComboBox>("cbSpeedFont3"), 1);
        QVERIFY(tab.page->modified);
        QCOMPARE(tab.apply(),
                 (QStringList{"262=4", "263=4", "264=1", "265=4", "266=4", "267=4", "268=2"}));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void unknownSpeedShowsNothingAndIsKept_data() {
        QTest::addColumn<double>("value");
        // The codes end at 4, so 5 is the first one without an item, and -1 lies below the first.
        QTest::newRow("5") << 5.0;
        QTest::newRow("9") << 9.0;
        QTest::newRow("-1") << -1.0;
    }

    void unknownSpeedShowsNothingAndIsKept() {
        QFETCH(double, value);
        SpeedTab tab(57, "TSPrintSpeed");
        tab.w.emulator.setValue(266, value);
        tab.read();
        QComboBox* font5 = tab.control<QComboBox>("cbSpeedFont5");
        QCOMPARE(font5->currentIndex(), -1);
        QCOMPARE(font5->currentText(), QString());
        // An edit in another list, so the page has something to apply while cbSpeedFont5 still
        // shows nothing.
        pick(tab.control<QComboBox>("cbSpeedFont1"), 0);
        QVERIFY(!settingsOf(tab.apply()).contains("266"));
        // The odd code stays in the register as it was; neither the read nor the write replaced it
        // by a listed speed.
        QCOMPARE(tab.w.emulator.value(266), value);
        // The user's pick is written.
        pick(font5, 0);
        // The row was left out only while its list was empty. Once an item is chosen, the next
        // apply includes it.
        QVERIFY(tab.apply().contains("266=0"));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void unsupportedSpeedGreysItsRow() {
        SpeedTab tab(57, "TSPrintSpeed");
        // This result for GetValue makes the page grey the row instead of reporting an error.
        tab.w.emulator.injectPurposeResult("GetValue", 268, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(!tab.control<QLabel>("lblSpeedBitmap")->isEnabledTo(tab.page));
        QVERIFY(!tab.control<QComboBox>("cbSpeedBitmap")->isEnabledTo(tab.page));
        // The greyed list shows a speed rather than staying empty as it does for an unknown code.
        QCOMPARE(tab.control<QComboBox>("cbSpeedBitmap")->currentText(), QStringLiteral("140мм/с"));
        QVERIFY(tab.control<QComboBox>("cbSpeedFont6")->isEnabledTo(tab.page));
    }

    void readSurvivesEachDeviceFault() {
        QCOMPARE(verifyReadSurvivesEachFault(57, "TSPrintSpeed").size(), 7);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls =
            verifyWriteSurvivesEachFault(57, "TSPrintSpeed", [](WizardFixture& w) {
                // The list starts at code 4, so item 0 is a real change.
                pick(w.find<QComboBox>("cbSpeedFont6"), 0);
            });
        QCOMPARE(calls.size(), 7);
    }
};

QTEST_MAIN(TestPrintSpeedPage)
#include "tst_printspeed_page.moc"

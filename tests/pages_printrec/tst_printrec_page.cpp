// The tab "Печать чека": the receipt layout.

#include "pages/ReceiptPrintPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace ecr;

namespace {

using ReceiptTab = PageOnTab<ReceiptPrintPage>;

// Picks item index of combo from the keyboard, as the user does.
void pick(QComboBox* combo, int index) {
    // Home lands on item 0 whatever the list showed before, even nothing, so index presses of Down
    // end on the wanted item: pick(combo, 3) is Home and three Downs. Keys raise QComboBox's
    // activated signal as well, which a plain setCurrentIndex does not.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

} // namespace

// Each test opens the tab for one register model, may first plant values in the emulator, then
// reads, edits with keys and applies. read() and apply() return the settings in the order they
// went to the register, writes as "number=value", so the comparisons fix the order too. The model
// decides which lists and boxes the page offers.
class TestPrintRecPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and again before each data row, so a row does
    // not start from what the one before left in the registry.
    void init() { clearWizardRegistry(); }

    // Model 75 has every setting of the page.
    void readsAndWritesEveryRowInItsOrder() {
        ReceiptTab tab(75, "TSPrintRec");
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // QCOMPARE on string lists compares order as well as content, so moving a row on the page
        // breaks this test even if the same settings are read.
        QCOMPARE(read, (QStringList{"56",  "57",  "72",  "39",  "59",  "78",  "199",
                                    "216", "217", "80",  "81",  "218", "219", "220",
                                    "225", "226", "303", "334", "342", "345"}));
        // Filling the controls from the register is not an edit. If it were, a page that was only
        // looked at would count as changed.
        QVERIFY(!tab.page->modified);
        QCOMPARE(tab.page->stepCount(), 20);
        QCOMPARE(tab.control<QComboBox>("cbQuntityOnReceipt")->currentText(),
                 QStringLiteral("Печатать неединичное"));
        // Setting 342 holds 2 here, as the write below shows: bit 2 is the box for 1046, and bit 1
        // for 1117 is clear.
        QVERIFY(tab.control<QCheckBox>("chkPrintParamCheck1046")->isChecked());

        // Space toggles the box through the same path as a user's key press, so the page sees a
        // real edit.
        QTest::keyClick(tab.control<QCheckBox>("chkPrintCheckVault"), Qt::Key_Space);
        QVERIFY(tab.page->modified);
        // One changed box makes apply write the whole page: all 20 settings, in the order they
        // were read.
        QCOMPARE(tab.apply(),
                 (QStringList{"56=1",  "57=1",  "72=1",  "39=1",  "59=1",  "78=1",  "199=0",
                              "216=0", "217=1", "80=1",  "81=1",  "218=0", "219=0", "220=0",
                              "225=0", "226=0", "303=1", "334=1", "342=2", "345=0"}));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void placeListsFollowTheModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QString>("quantityLabel");
        QTest::newRow("27: fiscal storage")
            << 27 << QStringList{"Нет", "На ФС", "На КЛ", "На ФС и КЛ"}
            << "Количество товара на ФС:";
        QTest::newRow("57: two places")
            << 57 << QStringList{"Нет", "На ЧЛ"} << "Количество товара на ЧЛ:";
        // 569 is 512 + 57, so its low byte is 57 and the lists must equal those of model 57.
        QTest::newRow("569: low bits 57")
            << 569 << QStringList{"Нет", "На ЧЛ"} << "Количество товара на ЧЛ:";
        QTest::newRow("56: four places") << 56 << QStringList{"Нет", "На ЧЛ", "На КЛ", "На ЧЛ и КЛ"}
                                         << "Количество товара на ЧЛ:";
    }

    void placeListsFollowTheModel() {
        QFETCH(QStringList, places);
        QFETCH(int, model);
        // The lists are checked before any read, because their items depend on the model and not
        // on the values the register holds.
        ReceiptTab tab(model, "TSPrintRec");
        for (const char* name :
             {"cbPrintCashierName", "cbPrintThroughDicNumber", "cbPrintDepartmentNumber",
              "cbPrintDepartmentName", "cbPrintNameSaleReceipt", "cbHeightItogSum",
              "cbWidthItogSum", "cbInvertItogSum", "cbBoldItogSum", "cbInvDisc", "cbBoldDisc"})
            QCOMPARE(listItems(tab.control<QComboBox>(name)), places);
        // These three stay plain yes/no lists whatever the model, so the place items must not be
        // put into them along with the eleven lists above.
        for (const char* name : {"cbUnderlineReg", "cbBoldReg", "cbHeightDisc"})
            QCOMPARE(listItems(tab.control<QComboBox>(name)), (QStringList{"Нет", "Да"}));
        const QStringList quantities = {"Не печатать", "Печатать неединичное", "Печатать любое"};
        QCOMPARE(listItems(tab.control<QComboBox>("cbQuntityOnReceipt")), quantities);
        QCOMPARE(listItems(tab.control<QComboBox>("cbQuntityOnJourn")), quantities);
        // QTEST compares with the named column of the current data row, so this one needs no
        // QFETCH.
        QTEST(tab.control<QLabel>("lblQuantityOnReceipt")->text(), "quantityLabel");

        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>()) {
            // Lists greyed for this model are skipped; an enabled one must show an item for the
            // register's starting value. isEnabledTo(page) looks only at the widgets below the
            // page, so a disabled parent further up does not change the answer.
            if (combo->isEnabledTo(tab.page))
                QVERIFY2(combo->currentIndex() >= 0, qPrintable(combo->objectName()));
        }
    }

    // Beyond its list a place is kept: the list shows nothing and sends nothing.
    void valuesBeyondTheListAreKept_data() {
        // Model 57 has two places, codes 0 and 1, so 2 and 3 have no item. Quantities end at 2 and
        // underlining at 1, which puts 3 and 2 just beyond those lists.
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("value");
        QTest::newRow("place 2 on a two-place model") << 56 << 2;
        QTest::newRow("place 3 on a two-place model") << 226 << 3;
        QTest::newRow("quantity 3") << 80 << 3;
        QTest::newRow("underline 2") << 218 << 2;
    }

    void valuesBeyondTheListAreKept() {
        QFETCH(int, purpose);
        QFETCH(int, value);
        ReceiptTab tab(57, "TSPrintRec");
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        // The edit is made on another control, so the list under test is still empty when the page
        // is applied.
        QTest::keyClick(tab.control<QCheckBox>("chkQR"), Qt::Key_Space);
        const QStringList written = tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // settingsOf leaves only the setting numbers of the writes, and contains() looks for a
        // whole entry, so 56 is not found inside a longer number.
        QVERIFY(!settingsOf(written).contains(QString::number(purpose)));
        // 20 settings less the one kept: a value without an item leaves out its own row and no
        // other.
        QCOMPARE(written.size(), 19);
        QCOMPARE(tab.w.emulator.value(purpose), double(value));
    }

    // Setting 342 is a sum of bits: 1 ticks the box for 1117 and 2 the box for 1046, so 3 ticks
    // both. 4 has neither bit. 2.6 must be rounded to 3 before the bits are tested; cut off to 2
    // it would tick only 1046.
    void tagBitsTickTheirBoxes_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("tag1117");
        QTest::addColumn<bool>("tag1046");
        QTest::newRow("0") << 0.0 << false << false;
        QTest::newRow("1") << 1.0 << true << false;
        QTest::newRow("2") << 2.0 << false << true;
        QTest::newRow("3") << 3.0 << true << true;
        QTest::newRow("4: neither") << 4.0 << false << false;
        QTest::newRow("2.6 rounds to 3") << 2.6 << true << true;
    }

    void tagBitsTickTheirBoxes() {
        QFETCH(double, value);
        ReceiptTab tab(57, "TSPrintRec");
        tab.w.emulator.setValue(342, value);
        tab.read();
        QTEST(tab.control<QCheckBox>("chkPrintParamCheck1117")->isChecked(), "tag1117");
        QTEST(tab.control<QCheckBox>("chkPrintParamCheck1046")->isChecked(), "tag1046");
        QVERIFY(!tab.page->modified);
    }

    // Each box adds or removes its own bit and leaves the other alone: 0 + 1 = 1, 3 - 2 = 1 and 3
    // - 1 = 2.
    void tagBoxesWriteTheirSum_data() {
        QTest::addColumn<int>("read");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("written");
        QTest::newRow("1117 from none") << 0 << "chkPrintParamCheck1117"
                                        << "342=1";
        QTest::newRow("1046 off from both") << 3 << "chkPrintParamCheck1046"
                                            << "342=1";
        QTest::newRow("1117 off from both") << 3 << "chkPrintParamCheck1117"
                                            << "342=2";
    }

    void tagBoxesWriteTheirSum() {
        QFETCH(int, read);
        QFETCH(QString, clicked);
        ReceiptTab tab(57, "TSPrintRec");
        tab.w.emulator.setValue(342, read);
        tab.read();
        // qPrintable points into a temporary that lives until the end of this statement, long
        // enough for the lookup of the box. Stored in a variable first, the pointer would dangle.
        QTest::keyClick(tab.control<QCheckBox>(qPrintable(clicked)), Qt::Key_Space);
        QVERIFY(tab.page->modified);
        QFETCH(QString, written);
        QVERIFY(tab.apply().contains(written));
    }

    void receiptQrRoundsItsValue_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ticked");
        // 0.6 rounds to 1 and ticks the box, where cutting off the fraction would give 0. 0.4
        // rounds to 0.
        QTest::newRow("0.6") << 0.6 << true;
        QTest::newRow("0.4") << 0.4 << false;
    }

    void receiptQrRoundsItsValue() {
        QFETCH(double, value);
        ReceiptTab tab(57, "TSPrintRec");
        tab.w.emulator.setValue(303, value);
        tab.read();
        QTEST(tab.control<QCheckBox>("chkQR")->isChecked(), "ticked");
        QVERIFY(!tab.page->modified);
    }

    // Model 56 lacks the fiscal tags and the QR code: their boxes grey out,
    // both tag boxes together, and are still written.
    void missingTagsGreyTheirBoxes() {
        ReceiptTab tab(56, "TSPrintRec");
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // No check box of the page is usable on this model, and a greyed box shows no tick.
        for (const QCheckBox* box : tab.page->findChildren<QCheckBox*>())
            QVERIFY2(!box->isEnabledTo(tab.page) && !box->isChecked(),
                     qPrintable(box->objectName()));
        QVERIFY(tab.control<QComboBox>("cbQuntityOnJourn")->isEnabledTo(tab.page));
        // Item 3 exists because model 56 has four places. On a two-place list the Down keys would
        // stop at item 1.
        pick(tab.control<QComboBox>("cbBoldDisc"), 3);
        const QStringList written = tab.apply();
        QVERIFY(written.contains("226=3"));
        // A greyed setting is still part of the write: both tag boxes are unticked, so their sum
        // is 0.
        QVERIFY(written.contains("342=0"));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void readSurvivesEachDeviceFault() {
        // The size is that of the call list the helper returns: one device call for each of the 20
        // settings of model 75.
        QCOMPARE(verifyReadSurvivesEachFault(75, "TSPrintRec").size(), 20);
    }

    void writeSurvivesEachDeviceFault() {
        // The lambda makes the edit that gives the write pass something to apply. It looks up the
        // list in the fixture it is handed, not in a tab of this test.
        const QList<PassCall> calls = verifyWriteSurvivesEachFault(
            75, "TSPrintRec", [](WizardFixture& w) { pick(w.find<QComboBox>("cbBoldDisc"), 2); });
        QCOMPARE(calls.size(), 20);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class. Without it the test's meta-object is not linked.
QTEST_MAIN(TestPrintRecPage)
#include "tst_printrec_page.moc"

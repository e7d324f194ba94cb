// The tab "Налоги": tax names, or the register's fixed taxes with rates and
// tags, and the taxation system and tax sum options.

#include "pages/TaxesPage.h"
#include "support/GridCells.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace ecr;

namespace {
using TaxesTab = PageOnTab<TaxesPage>;

// The tab comes back as a temporary, so from C++17 on it is built directly in the caller's
// variable, without a copy or a move.
TaxesTab taxesTab(int model = 57) {
    return TaxesTab(model, "TSTaxes");
}

// These four are read and written last, in this order, on both kinds of register. The tests below
// tie 301 to the taxation system, 323 to the rounding list and 324 to the tax sum box.
const QStringList Options = {"301", "323", "324", "325"};
} // namespace

// The page has two shapes. Model 57 shows six fixed taxes with name, rate and tag, which are read
// but not written. Model 13 shows five names in a single column, which can be edited and are
// written along with the options. In the call lists a "c" before a number marks a caption; a bare
// number is a value.
class TestTaxesPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void fixedTaxesShownNotWritten() {
        auto tab = taxesTab(57);
        tab.read();
        StringGrid* grid = tab.page->SGTaxes;
        // The order is six names, then rate and tag of each tax as a pair (289 with 295 up to 294
        // with 300), then the options. That makes 22 calls, one more than the step count below.
        QCOMPARE(settingsRead(tab.w.emulator),
                 QStringList({"c202", "c203", "c204", "c205", "c206", "c263", "289", "295", "290",
                              "296", "291", "297", "292", "298", "293", "299", "294", "300"}) +
                     Options);
        QCOMPARE(tab.page->stepCount(), 21);
        QCOMPARE(grid->dataRows(), 6);
        QCOMPARE(grid->dataColumns(), 3);
        // cell() takes the column first. Row 0 and column 0 hold the headings, so the data starts
        // at (1, 1).
        QCOMPARE(grid->cell(0, 6), QStringLiteral("Наименование налога 6"));
        QCOMPARE(grid->cell(1, 6), QStringLiteral("НДС 10/110"));
        QCOMPARE(grid->cell(2, 0), QStringLiteral("Ставка"));
        QCOMPARE(grid->cell(3, 0), QStringLiteral("Тэг"));
        QCOMPARE(grid->cell(2, 1), QStringLiteral("20"));
        QCOMPARE(grid->cell(3, 1), QStringLiteral("1102"));
        // No cell editor opens: the fixed taxes are for reading only.
        QCOMPARE(EditCell(grid, 1, 1), nullptr);
        QCOMPARE(tab.page->cbDefaultSNO->currentText(), QStringLiteral("Общая"));
        QVERIFY(!tab.page->modified);

        // click() toggles the box and emits clicked like a user's press, so the page counts it as
        // an edit.
        tab.page->chbTaxSummControl->click();
        QVERIFY(tab.page->modified);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // Only the four options go out; no name, rate or tag of a fixed tax may appear among the
        // writes.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), Options);
        QCOMPARE(tab.w.emulator.value(324), 1.0);

        // A second read gives the same grid.
        tab.readAgain();
        // The grid must be refilled, not extended: six taxes would otherwise become twelve rows.
        QCOMPARE(grid->dataRows(), 6);
        QCOMPARE(grid->dataColumns(), 3);
        QCOMPARE(grid->cell(1, 6), QStringLiteral("НДС 10/110"));
    }

    // The register keeps a rate in hundredths of a percent: 2000 / 100 is shown as 20, and 1050 /
    // 100 as 10,5. Zeros after the comma are dropped.
    void ratesInHundredths_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2000") << 2000.0 << "20";
        QTest::newRow("1000") << 1000.0 << "10";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("1050 with a decimal comma") << 1050.0 << "10,5";
    }

    void ratesInHundredths() {
        QFETCH(double, value);
        auto tab = taxesTab(57);
        // The rates start at 289, so 291 belongs to the third tax and shows in column 2, row 3.
        tab.w.emulator.setValue(291, value);
        tab.read();
        QTEST(tab.page->SGTaxes->cell(2, 3), "shown");
    }

    void sixthTaxRowWithoutItsName() {
        auto tab = taxesTab(57);
        // Tax 6 loses its name (caption 263) and its tag (value 300), while its rate, 294, is
        // still answered.
        tab.w.emulator.injectPurposeResult("GetCaption", 263, -3840);
        tab.w.emulator.injectPurposeResult("GetValue", 300, -3840);
        tab.read();
        StringGrid* grid = tab.page->SGTaxes;
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(grid->isEnabled());
        // The row stays: the name turns empty, the tag becomes 0, and the rate shows as usual.
        QCOMPARE(grid->dataRows(), 6);
        QCOMPARE(grid->cell(1, 6), QString());
        QCOMPARE(grid->cell(2, 6), QStringLiteral("10"));
        QCOMPARE(grid->cell(3, 6), QStringLiteral("0"));
        tab.readAgain();
        QCOMPARE(grid->dataRows(), 6);
    }

    void editableNames() {
        auto tab = taxesTab(13);
        // A tab character inside a name is shown as » and must turn back into a tab when the page
        // is written.
        tab.w.emulator.setCaption(204, QStringLiteral("НДС\t0%"));
        tab.read();
        StringGrid* grid = tab.page->SGTaxes;
        QCOMPARE(settingsRead(tab.w.emulator),
                 QStringList({"c202", "c203", "c204", "c205", "c206"}) + Options);
        // Five names and four options. There are no rates or tags to ask for on this model.
        QCOMPARE(tab.page->stepCount(), 9);
        QCOMPARE(grid->dataRows(), 5);
        QCOMPARE(grid->dataColumns(), 1);
        QCOMPARE(grid->cell(0, 5), QStringLiteral("Наименование налога 5"));
        QCOMPARE(grid->cell(1, 3), QStringLiteral("НДС»0%"));
        // This register keeps no taxation system: the options are greyed out.
        QVERIFY(!tab.page->cbDefaultSNO->isEnabled());
        QVERIFY(!tab.page->lblDefaultSNO->isEnabled());
        QVERIFY(!tab.page->chbTaxRecalcAfterDiscount->isEnabled());

        // A name holds 16 characters: of the 20 typed, the last four are refused.
        QCOMPARE(TypeIntoCell(grid, 1, 1, QString(20, 'n')), QString(16, 'n'));
        QVERIFY(tab.page->modified);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // The greyed options are written together with the names.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)),
                 QStringList({"c202", "c203", "c204", "c205", "c206"}) + Options);
        QCOMPARE(tab.w.emulator.caption(202), QString(16, 'n'));
        // This name was shown with » but not edited; writing the sign itself would have changed
        // the stored text.
        QCOMPARE(tab.w.emulator.caption(204), QStringLiteral("НДС\t0%"));

        tab.readAgain();
        QCOMPARE(grid->dataRows(), 5);
        QCOMPARE(grid->dataColumns(), 1);
    }

    // A taxation system of two bits matches no item; the register keeps it.
    void unknownSystemIsKept() {
        auto tab = taxesTab(57);
        // 3 is 1 + 2, two systems at once, and each item stands for a single one.
        tab.w.emulator.setValue(301, 3);
        tab.read();
        QCOMPARE(tab.page->cbDefaultSNO->currentIndex(), -1);
        // A change of the rounding gives the page something to write without touching the empty
        // list.
        tab.page->cbTaxRounding->setCurrentIndex(1);
        tab.apply();
        // Just 301 drops out of the write; the remaining options keep their order.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), QStringList({"323", "324", "325"}));
        QCOMPARE(tab.w.emulator.value(301), 3.0);
        QCOMPARE(tab.w.emulator.value(323), 1.0);
    }

    void readSurvivesEachDeviceFault_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("calls");
        // 22 calls are 6 names, 12 rates and tags and 4 options. For model 13 it is 5 names and 4
        // options.
        QTest::newRow("57 with the fixed taxes") << 57 << 22;
        QTest::newRow("13 with names") << 13 << 9;
    }

    void readSurvivesEachDeviceFault() {
        QFETCH(int, model);
        QTEST(int(verifyReadSurvivesEachFault(model, "TSTaxes").size()), "calls");
    }

    void writeSurvivesEachDeviceFault_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("calls");
        // Writing is shorter than reading on model 57, since the fixed taxes are left out. On
        // model 13 both passes have nine calls.
        QTest::newRow("57: the four options") << 57 << 4;
        QTest::newRow("13: names and options") << 13 << 9;
    }

    void writeSurvivesEachDeviceFault() {
        QFETCH(int, model);
        // A real edit that changes no value: a name typed over itself, or,
        // where the names are only shown, an option ticked and back.
        const auto change = [](WizardFixture& w) {
            auto* page = w.form->findChild<TaxesPage*>();
            // A single data column means that the names can be edited; with the fixed taxes there
            // are three and no cell opens.
            if (page->SGTaxes->dataColumns() == 1) {
                RetypeCell(page->SGTaxes, 1, 1);
                return;
            }
            // The first click changes the box and the second restores it, so the page is modified
            // but its values are the ones read.
            page->chbTaxSummControl->click();
            page->chbTaxSummControl->click();
        };
        // QTEST needs the same type on both sides, and the column was declared as int, hence the
        // cast of the size.
        QTEST(int(verifyWriteSurvivesEachFault(model, "TSTaxes", change).size()), "calls");
    }
};

QTEST_MAIN(TestTaxesPage)
#include "tst_taxes_page.moc"

// The tab "Налоги по секциям": 99 tax rates and how taxes are applied.

#include "pages/DepartmentTaxesPage.h"
#include "support/GridCells.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QComboBox>
#include <QRegularExpression>

using namespace ecr;

namespace {
using TaxesByDepartmentTab = PageOnTab<DepartmentTaxesPage>;

TaxesByDepartmentTab taxesTab(int model) {
    return TaxesByDepartmentTab(model, "TSTaxesByDepartment");
}

// The value settings of one read or write: 99 rates, then the mode.
QStringList ratePurposes() {
    // The rates sit in two blocks: rates 1 to 16 are the settings 15 to 30, and rates 17 to 99 are
    // 84 to 166 (67 + 17 = 84). The mode, setting 9, comes last, which makes 100 entries.
    QStringList purposes;
    for (int r = 1; r <= 99; ++r)
        purposes << QString::number(r <= 16 ? 14 + r : 67 + r);
    return purposes << QStringLiteral("9");
}
} // namespace

// The page asks for all 99 rates whatever the model, shows a row for those the register answers,
// and writes all 99 again. Rates are plain percents here, not hundredths. The mode list has its
// own row in each pass, and a mode without an item is kept.
class TestTaxesByDepartmentPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void ratesAsTheRegisterAnswers_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("modes");
        // Model 13 answers only the first block of rates, so the grid ends at row 16.
        QTest::newRow("13: 16 rates, three modes") << 13 << 16 << 3;
        QTest::newRow("14: 99 rates, five modes") << 14 << 99 << 5;
    }

    void ratesAsTheRegisterAnswers() {
        QFETCH(int, model);
        QFETCH(int, rows);
        auto tab = taxesTab(model);
        // Setting 16 is rate 2 (14 + 2). The fraction shows that the value is taken as percent and
        // displayed with a comma.
        tab.w.emulator.setValue(16, 9.5);
        tab.read();
        StringGrid* grid = tab.page->SGTaxes;
        QCOMPARE(settingsRead(tab.w.emulator), ratePurposes());
        // 99 rates and the mode, also on the model that answers only 16 rates.
        QCOMPARE(tab.page->stepCount(), 100);
        QCOMPARE(grid->dataRows(), rows);
        QCOMPARE(grid->cell(1, 0), QStringLiteral("Ставка"));
        QCOMPARE(grid->cell(0, rows), QStringLiteral("Налог %1").arg(rows));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("20"));
        QCOMPARE(grid->cell(1, 2), QStringLiteral("9,5"));
        QTEST(int(tab.page->cbTaxType->count()), "modes");
        QCOMPARE(tab.page->cbTaxType->currentIndex(), 1);
        QVERIFY(!tab.page->modified);

        // Every rate is written, those the register did not answer as 0.
        QCOMPARE(TypeIntoCell(grid, 1, 3, "18"), QStringLiteral("18"));
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // The pattern counted below needs "=0" at the very end, so 20 is not taken for a zero.
        // Rates 1 to 3 are 20, 9.5 and 18 and the mode is 1, which leaves 96 of the 100 writes.
        const QStringList written = settingsWritten(tab.w.emulator);
        QCOMPARE(settingsOf(written), ratePurposes());
        // Rates 4 to 99 are 0, whether the register answered them or not.
        QCOMPARE(written.filter(QRegularExpression("=0$")).size(), 96);
        // Grid row 3 is setting 17.
        QCOMPARE(tab.w.emulator.value(17), 18.0);
        QCOMPARE(tab.w.emulator.value(16), 9.5);
    }

    void noRatesDisableTheGrid() {
        auto tab = taxesTab(13);
        // Model 13 does not answer the rates above 16, so refusing these leaves none at all.
        for (int r = 1; r <= 16; ++r)
            tab.w.emulator.injectPurposeResult("GetValue", 14 + r, -3840);
        tab.read();
        QVERIFY(!tab.page->SGTaxes->isEnabled());
        // The mode is a setting of its own and stays usable when the grid is greyed.
        QVERIFY(tab.page->cbTaxType->isEnabled());
        QCOMPARE(tab.page->SGTaxes->dataRows(), 0);
    }

    // Each row types into a cell that shows 20 and tells what is left. A refused key is dropped
    // and the text before it stays: of "100" the first two digits remain, and of "5,125" two
    // decimals. A refused minus lets the 5 after it through.
    void rateFilter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("18") << "18"
                            << "18";
        QTest::newRow("100 refused at the third digit") << "100"
                                                        << "10";
        QTest::newRow("5,125 refused at the third decimal") << "5,125"
                                                            << "5,12";
        QTest::newRow("no minus") << "-5"
                                  << "5";
        QTest::newRow("no leading zero") << "05"
                                         << "0";
        QTest::newRow("clearing refused") << "\b"
                                          << "20";
    }

    void rateFilter() {
        QFETCH(QString, typed);
        auto tab = taxesTab(13);
        tab.read();
        QTEST(TypeIntoCell(tab.page->SGTaxes, 1, 1, typed), "kept");
    }

    // The filter lets a separator stand last while typing; it is the number.
    void rateEndingInTheSeparator() {
        auto tab = taxesTab(13);
        tab.read();
        // Row 4 is setting 18, so the "7," left in the cell must arrive there as 7.
        QCOMPARE(TypeIntoCell(tab.page->SGTaxes, 1, 4, "7,"), QStringLiteral("7,"));
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.emulator.value(18), 7.0);
    }

    void modeBeyondTheItemsIsKept() {
        auto tab = taxesTab(13);
        // Model 13 has three modes, indexes 0 to 2, so 4 has no item.
        tab.w.emulator.setValue(9, 4);
        tab.read();
        QCOMPARE(tab.page->cbTaxType->currentIndex(), -1);
        // Typing a rate over itself marks the page as changed without altering a value.
        RetypeCell(tab.page->SGTaxes, 1, 1);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(!settingsOf(settingsWritten(tab.w.emulator)).contains(QStringLiteral("9")));
        QCOMPARE(tab.w.emulator.value(9), 4.0);
    }

    void readSurvivesEachDeviceFault() {
        // One call for each entry of ratePurposes().
        QCOMPARE(verifyReadSurvivesEachFault(14, "TSTaxesByDepartment").size(), 100);
    }

    void writeSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            RetypeCell(w.form->findChild<DepartmentTaxesPage*>()->SGTaxes, 1, 1);
        };
        // Model 14 is used because it answers all 99 rates, so no row is refused before a fault is
        // injected.
        QCOMPARE(verifyWriteSurvivesEachFault(14, "TSTaxesByDepartment", change).size(), 100);
    }
};

QTEST_MAIN(TestTaxesByDepartmentPage)
#include "tst_taxes_by_department_page.moc"

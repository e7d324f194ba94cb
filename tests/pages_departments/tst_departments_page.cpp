// The tab "Секции": department names and, for some models, their taxes.

#include "pages/DepartmentsPage.h"
#include "support/GridCells.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QRegularExpression>

using namespace ecr;

namespace {
using DepartmentsTab = PageOnTab<DepartmentsPage>;

// The default, model 57, has 16 departments with a tax each, so a test that names no model gets
// both columns.
DepartmentsTab departmentsTab(int model = 57) {
    return DepartmentsTab(model, "TSDepartments");
}

// Names lie in two ranges: rows 1 to 30 at 36 to 65, rows 31 to 99 at 122 to 190. Row 30 gives 65
// and row 31 gives 122, so a fixed offset of 35 holds only up to row 30.
int namePurpose(int r) {
    return r <= 30 ? 35 + r : 91 + r;
}

// The settings of one pass, row by row: "c36" for a name, "304" for its tax.
QStringList departmentSelectors(int rows, bool taxes) {
    // Rows count from 1, as in the grid, where row 0 is the header. Two rows with taxes give c36,
    // 304, c37, 305: each tax follows its own name, and the tests compare this order too.
    QStringList puts;
    for (int r = 1; r <= rows; ++r) {
        puts << QStringLiteral("c%1").arg(namePurpose(r));
        if (taxes)
            puts << QString::number(303 + r);
    }
    return puts;
}
} // namespace

// The tests read the tab from an emulated register, edit cells and compare the logged settings
// with departmentSelectors(). The injected result -3840 means that the register lacks a setting,
// which the page must take without reporting an error.
class TestDepartmentsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void rowsAndPurposes_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("rows");     // read and written
        QTest::addColumn<int>("answered"); // names the register has
        QTest::addColumn<bool>("taxes");
        QTest::newRow("57: 16 with taxes") << 57 << 16 << 16 << true;
        QTest::newRow("14: 99 in two ranges") << 14 << 99 << 99 << false;
        // The page asks for all 99 names, but this register answers only the first range, so 30
        // rows are shown and 30 names written.
        QTest::newRow("56: 30 of 99") << 56 << 99 << 30 << false;
    }

    void rowsAndPurposes() {
        QFETCH(int, model);
        QFETCH(int, rows);
        QFETCH(int, answered);
        QFETCH(bool, taxes);
        auto tab = departmentsTab(model);
        tab.read();
        StringGrid* grid = tab.page->SGDepartments;
        // A step is a whole row: model 57 takes 16 steps for its 32 settings.
        QCOMPARE(tab.page->stepCount(), rows);
        QCOMPARE(settingsRead(tab.w.emulator), departmentSelectors(rows, taxes));
        QCOMPARE(grid->dataRows(), answered);
        QCOMPARE(grid->dataColumns(), taxes ? 2 : 1);
        QCOMPARE(grid->cell(0, answered), QStringLiteral("Секция %1").arg(answered));
        QCOMPARE(grid->cell(1, 0), QStringLiteral("Наименование"));
        QCOMPARE(grid->cell(2, 0), taxes ? QStringLiteral("Налог") : QString());
        // Row 3 holds department 3, whose name is setting 35 + 3 = 38.
        QCOMPARE(grid->cell(1, 3), tab.w.emulator.caption(38));
        if (taxes)
            QCOMPARE(grid->cell(2, 3), QStringLiteral("2"));
        QVERIFY(!tab.page->modified);

        // Only the departments shown are written.
        QCOMPARE(TypeIntoCell(grid, 1, 2, "Сыры"), QStringLiteral("Сыры"));
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // The leading entries are compared without their values and in row order: 16 names with
        // taxes make 32 entries on model 57, 30 names alone make 30 on model 56.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)).mid(0, answered * (taxes ? 2 : 1)),
                 departmentSelectors(answered, taxes));
        // Counts the names of the whole pass, so one for a row that is not shown, such as c122 on
        // model 56, would fail here.
        QCOMPARE(settingsWritten(tab.w.emulator).filter(QRegularExpression("^c\\d+=")).size(),
                 answered);
        QCOMPARE(tab.w.emulator.caption(37), QStringLiteral("Сыры"));
    }

    void twentyNamesOfNinetyNine() {
        auto tab = departmentsTab(14);
        // Rows 21 to 99 touch both ranges, purposes 56 to 65 and 122 to 190, and leave 20 named
        // departments.
        for (int r = 21; r <= 99; ++r)
            tab.w.emulator.injectPurposeResult("GetCaption", namePurpose(r), -3840);
        tab.read();
        QCOMPARE(tab.page->SGDepartments->dataRows(), 20);
        QVERIFY(tab.page->SGDepartments->isEnabled());
        RetypeCell(tab.page->SGDepartments, 1, 1);
        tab.apply();
        QStringList written;
        for (int r = 1; r <= 20; ++r)
            written << QStringLiteral("c%1").arg(namePurpose(r));
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), written);
    }

    void noNamesDisableTheGrid() {
        auto tab = departmentsTab(57);
        // Only the names are refused, not the taxes from 304 on: without names no row is shown,
        // whatever the taxes are.
        for (int r = 1; r <= 16; ++r)
            tab.w.emulator.injectPurposeResult("GetCaption", 35 + r, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(!tab.page->SGDepartments->isEnabled());
        QCOMPARE(tab.page->SGDepartments->dataRows(), 0);
    }

    void taxTypedIsClamped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("8 becomes 6") << "8"
                                     << "6";
        QTest::newRow("0 becomes 1") << "0"
                                     << "1";
        QTest::newRow("3 stays") << "3"
                                 << "3";
        // The second digit is dropped and does not replace the first; 4 then lies within the
        // limits 1 and 6.
        QTest::newRow("one digit only") << "45"
                                        << "4";
        QTest::newRow("no letters") << "x"
                                    << "";
        QTest::newRow("no tab sign") << "»"
                                     << "";
    }

    void taxTypedIsClamped() {
        QFETCH(QString, typed);
        auto tab = departmentsTab(57);
        tab.read();
        // QTEST takes the expected text from the column "kept" of the current data row.
        QTEST(TypeIntoCell(tab.page->SGDepartments, 2, 1, typed), "kept");
    }

    void taxClampedWhileEditing() {
        auto tab = departmentsTab(57);
        tab.read();
        QLineEdit* editor = EditCell(tab.page->SGDepartments, 2, 4);
        TypeText(editor, "9");
        // The clamp acts in the open editor, before Return commits the cell.
        QCOMPARE(editor->text(), QStringLiteral("6"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(tab.page->modified);
        tab.apply();
        // Row 4 has its tax in setting 303 + 4 = 307.
        QCOMPARE(tab.w.emulator.value(307), 6.0);
    }

    // A tax shows rounded, ties to even, and never as "-0".
    void taxShowsRounded_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // Together with 3.5 this tells ties to even from rounding half up, which would show 3 here
        // and 4 there.
        QTest::newRow("2.5") << 2.5 << "2";
        QTest::newRow("3.5") << 3.5 << "4";
        QTest::newRow("-0.4") << -0.4 << "0";
        QTest::newRow("5.6") << 5.6 << "6";
    }

    void taxShowsRounded() {
        QFETCH(double, value);
        QFETCH(QString, shown);
        auto tab = departmentsTab(57);
        tab.w.emulator.setValue(306, value);
        tab.read();
        QCOMPARE(tab.page->SGDepartments->cell(2, 3), shown);
    }

    void missingTaxStopsTheWrite() {
        auto tab = departmentsTab(57);
        tab.read();
        QCOMPARE(TypeIntoCell(tab.page->SGDepartments, 2, 3, "\b"), QString());
        tab.apply();
        QCOMPARE(tab.w.errors, QStringList{QStringLiteral("Не указан налог для секции 3")});
        // Rows are written one after another, name first. Departments 1 and 2 are complete and the
        // name of 3 is out before its missing tax stops the pass, so what was written stays in the
        // register.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)),
                 (QStringList{"c36", "304", "c37", "305", "c38"}));
        // The page stays modified and the button enabled, so the user can fill in the tax and
        // apply again.
        QVERIFY(tab.page->modified);
        QVERIFY(tab.w.form->btnApply->isEnabled());
    }

    void unsupportedTaxShowsAndWritesZero() {
        auto tab = departmentsTab(57);
        tab.w.emulator.injectPurposeResult("GetValue", 306, -3840);
        // The write is refused as well, and that must not count as an error. The log keeps the
        // attempt, so 306=0 can be found below. The 0 shown after the refused read goes out as it
        // is, though a typed 0 would become 1.
        tab.w.emulator.injectPurposeResult("SetValue", 306, -3840);
        tab.read();
        QVERIFY(tab.page->SGDepartments->isEnabled());
        QCOMPARE(tab.page->SGDepartments->cell(2, 3), QStringLiteral("0"));
        RetypeCell(tab.page->SGDepartments, 1, 1);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(settingsWritten(tab.w.emulator).contains(QStringLiteral("306=0")));
    }

    void readSurvivesEachDeviceFault_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("calls");
        // 16 names and 16 taxes make 32 calls; model 14 has 99 names and no taxes.
        QTest::newRow("57 with taxes") << 57 << 32;
        QTest::newRow("14 in two ranges") << 14 << 99;
    }

    void readSurvivesEachDeviceFault() {
        QFETCH(int, model);
        // The cast matches the int column, since QTEST compares values of one type.
        QTEST(int(verifyReadSurvivesEachFault(model, "TSDepartments").size()), "calls");
    }

    // The write of model 57 makes the calls a write of the others makes, and a
    // tax for each department besides.
    void writeSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            RetypeCell(w.form->findChild<DepartmentsPage*>()->SGDepartments, 1, 1);
        };
        QCOMPARE(verifyWriteSurvivesEachFault(57, "TSDepartments", change).size(), 32);
    }
};

QTEST_MAIN(TestDepartmentsPage)
#include "tst_departments_page.moc"

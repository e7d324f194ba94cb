// The tab "Скидки/надбавки": 16 named discounts and charges with their flags
// chosen in lists laid over the grid.

#include "pages/DiscountTablePage.h"
#include "support/GridCells.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

using namespace ecr;

namespace {
using DiscountTab = PageOnTab<DiscountTablePage>;

// Model 57 serves all tests here; the fault tests name it themselves because they take a model and
// not a tab.
DiscountTab discountTab(int model = 57) {
    return DiscountTab(model, "TSDiscount");
}

// The settings of one pass, row by row: "c207" for a name, "236" for its flag.
QStringList rowSelectors(const QList<int>& flagRows) {
    // Every name is listed, but a flag only for the rows in flagRows. With {1, 3} the list starts
    // c207, 236, c208, c209, 238, c210.
    QStringList puts;
    for (int r = 1; r <= 16; ++r) {
        puts << QStringLiteral("c%1").arg(206 + r);
        if (flagRows.contains(r))
            puts << QString::number(235 + r);
    }
    return puts;
}

QList<int> allRows() {
    QList<int> rows;
    for (int r = 1; r <= 16; ++r)
        rows << r;
    return rows;
}

// Where the list of row r stands and where its cell is, in the viewport.
QRect listRect(const DiscountTablePage* page, int r) {
    // rowLists counts from 0 and the grid's data rows from 1, below the header, so row 5 has its
    // list at index 4.
    return page->rowLists[r - 1]->geometry();
}
// Column 2 holds the flags. The result is compared with listRect(), so both must be in the same
// coordinates.
QRect cellRect(const DiscountTablePage* page, int r) {
    return page->SGDiscount->cellRect(2, r);
}
} // namespace

class TestDiscountTablePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void namesAndFlags() {
        auto tab = discountTab();
        tab.read();
        StringGrid* grid = tab.page->SGDiscount;
        QCOMPARE(settingsRead(tab.w.emulator), rowSelectors(allRows()));
        // One step handles a name and its flag, so 16 steps cover 32 settings.
        QCOMPARE(tab.page->stepCount(), 16);
        QCOMPARE(grid->dataRows(), 16);
        QCOMPARE(grid->cell(0, 16), QStringLiteral("Скидка/надбавка 16"));
        QCOMPARE(grid->cell(1, 0), QStringLiteral("Наименование"));
        QCOMPARE(grid->cell(2, 0), QStringLiteral("Флаг"));
        QCOMPARE(grid->cell(1, 5), QStringLiteral("Надбавка 10%"));
        // Row 5 has its flag in setting 235 + 5 = 240. The value 1 shows as a charge, and the
        // write below must send the same 1 back.
        QCOMPARE(tab.page->rowLists[4]->currentText(), QStringLiteral("Надбавка"));
        QCOMPARE(tab.page->rowLists[0]->currentText(), QStringLiteral("Скидка"));
        QCOMPARE(grid->cellObject(2, 5), tab.page->rowLists[4]);
        for (int r = 1; r <= 16; ++r)
            QCOMPARE(listRect(tab.page, r), cellRect(tab.page, r));
        QVERIFY(tab.page->rowLists[15]->isVisible());
        QVERIFY(!tab.page->modified);

        QCOMPARE(TypeIntoCell(grid, 1, 8, "Скидка 15%"), QStringLiteral("Скидка 15%"));
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), rowSelectors(allRows()));
        // Row 8 has its name in setting 206 + 8 = 214.
        QCOMPARE(tab.w.emulator.caption(214), QStringLiteral("Скидка 15%"));
        QCOMPARE(tab.w.emulator.value(240), 1.0);
    }

    void flagChosenInItsList() {
        auto tab = discountTab();
        tab.read();
        StringGrid* grid = tab.page->SGDiscount;
        grid->setFocus();
        grid->setCurrentCell(1, 3);
        // Moving right from the name reaches the flag's cell, and the focus must pass on to the
        // list lying over it. Getting there is not yet an edit, so the page stays unmodified until
        // the list changes.
        QTest::keyClick(grid, Qt::Key_Right);
        QComboBox* list = tab.page->rowLists[2];
        QCOMPARE(tab.w.form->focusWidget(), list);
        QVERIFY(!tab.page->modified);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), QStringLiteral("Надбавка"));
        QVERIFY(tab.page->modified);
        // The flag's cell itself takes no typing.
        grid->setFocus();
        // F2 must open no editor: the cell lies under the list, and the flag may change only
        // through that list.
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->editor(), nullptr);
        tab.apply();
        QCOMPARE(tab.w.emulator.value(238), 1.0);
    }

    // Tab goes on past the grid and its lists, to the window's buttons.
    void tabLeavesTheGrid() {
        auto tab = discountTab();
        tab.read();
        StringGrid* grid = tab.page->SGDiscount;
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        // The flag's list is right beside this cell, and the Right key would enter it; Tab must
        // not.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(tab.w.form->focusWidget(), tab.w.form->btnExport);
    }

    void listsFollowTheGrid() {
        auto tab = discountTab();
        tab.read();
        StringGrid* grid = tab.page->SGDiscount;
        QTableView* view = grid->view();
        for (int row = 0; row < grid->dataRows(); ++row)
            view->verticalHeader()->resizeSection(row, 40); // more rows than fit
        // Lets the view work out its new layout and scroll range before positions are compared.
        QCoreApplication::processEvents();
        QCOMPARE(listRect(tab.page, 12), cellRect(tab.page, 12));
        // With nothing to scroll, setValue() below would move no row and the checks after it would
        // say nothing about scrolling.
        QVERIFY(view->verticalScrollBar()->maximum() > 0);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QCOMPARE(listRect(tab.page, 16), cellRect(tab.page, 16));
        // Row 1 is now above the visible part, and its list must have gone with it, not stayed
        // over another row.
        QCOMPARE(listRect(tab.page, 1), cellRect(tab.page, 1));
        // A wider first column pushes the flags to the right without any scrolling, and the lists
        // must follow this too.
        view->horizontalHeader()->resizeSection(0, 250);
        QCOMPARE(listRect(tab.page, 10), cellRect(tab.page, 10));
    }

    void sixNamesShowSixLists() {
        auto tab = discountTab();
        // Names 213 to 222 are refused, which leaves rows 1 to 6. The last visible list is
        // therefore at index 5 and the first hidden one at index 6.
        for (int r = 7; r <= 16; ++r)
            tab.w.emulator.injectPurposeResult("GetCaption", 206 + r, -3840);
        tab.read();
        QCOMPARE(tab.page->SGDiscount->dataRows(), 6);
        QVERIFY(tab.page->rowLists[5]->isVisible());
        QVERIFY(!tab.page->rowLists[6]->isVisible());
        RetypeCell(tab.page->SGDiscount, 1, 1);
        tab.apply();
        // The write covers all 16 rows with their flags, also the ten that are not shown.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), rowSelectors(allRows()));
    }

    void flagOutsideTheListIsKept() {
        auto tab = discountTab();
        tab.w.emulator.setValue(237, 2);
        tab.read();
        // No item carries 2, so the list of row 2 has no selection. The write then leaves out
        // setting 237 alone and the register keeps its 2; the name of that row is still written.
        QCOMPARE(tab.page->rowLists[1]->currentIndex(), -1);
        RetypeCell(tab.page->SGDiscount, 1, 1);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QStringList written = rowSelectors(allRows());
        written.removeOne(QStringLiteral("237"));
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), written);
        QCOMPARE(tab.w.emulator.value(237), 2.0);
    }

    void unsupportedFlagDisablesItsList() {
        auto tab = discountTab();
        // 245 is 235 + 10, the flag of row 10, whose list is at index 9. Only this list is
        // disabled; it shows the first item, and its neighbours and the grid stay usable.
        tab.w.emulator.injectPurposeResult("GetValue", 245, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QComboBox* list = tab.page->rowLists[9];
        QVERIFY(!list->isEnabled());
        QCOMPARE(list->currentText(), QStringLiteral("Скидка"));
        QVERIFY(tab.page->rowLists[8]->isEnabled());
        QVERIFY(tab.page->SGDiscount->isEnabled());
    }

    void readSurvivesEachDeviceFault() {
        // Each of the 16 names and 16 flags is one call that can fail.
        QCOMPARE(verifyReadSurvivesEachFault(57, "TSDiscount").size(), 32);
    }

    void writeSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            // Only a fixture is passed in, so the page is looked up in its form.
            RetypeCell(w.form->findChild<DiscountTablePage*>()->SGDiscount, 1, 1);
        };
        QCOMPARE(verifyWriteSurvivesEachFault(57, "TSDiscount", change).size(), 32);
    }
};

QTEST_MAIN(TestDiscountTablePage)
#include "tst_discount_table_page.moc"

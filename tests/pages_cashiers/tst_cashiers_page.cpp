// The tab "Кассиры": cashiers' names, passwords and taxpayer numbers.

#include "pages/CashiersPage.h"
#include "support/GridCells.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QHeaderView>

using namespace ecr;

namespace {
using CashiersTab = PageOnTab<CashiersPage>;

// The sheet name is fixed here, so a test picks just the model. Model 57 has the taxpayer number
// column; models 13 and 14 are used below for registers without it.
CashiersTab cashiersTab(int model = 57) {
    return CashiersTab(model, "TSPasswords");
}

// The caption settings of one read or write, row by row.
QStringList cashierPurposes(bool taxpayerNumbers) {
    // Built in the order the page is expected to use: name, password, then taxpayer number of one
    // row before the next row starts. Row 1 gives c89, c6 and c266, row 30 gives c118, c35 and
    // c295. Callers compare whole lists, so a change of order fails as a missing purpose does.
    QStringList purposes;
    for (int r = 1; r <= 30; ++r) {
        purposes << QStringLiteral("c%1").arg(88 + r) << QStringLiteral("c%1").arg(5 + r);
        if (taxpayerNumbers)
            purposes << QStringLiteral("c%1").arg(265 + r);
    }
    return purposes;
}

// The register has only the first names of its list.
void answerNames(ecremu::Emulator& emulator, int names) {
    // Only reading of the names is refused; passwords and taxpayer numbers still answer. With
    // names = 30 the loop does not run, with 0 all thirty names are refused.
    for (int r = names + 1; r <= 30; ++r)
        emulator.injectPurposeResult("GetCaption", 88 + r, -3840);
}
} // namespace

// Each test makes its own tab and emulator, sets up captions or refusals first, and then reads,
// since the grid is filled by that read. Tests of writing go on with an edit, which marks the page
// modified, before they apply.
class TestCashiersPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row too, so the rows start from the same state.
    void init() { clearWizardRegistry(); }

    void rowsAsTheRegisterAnswers_data() {
        QTest::addColumn<int>("names");
        QTest::addColumn<QStringList>("captions");
        // The captions are those of the first row and of the last three rows. The last two are
        // expected to be "Админ." and "Сис.админ." whatever the count: with 10 names they are rows
        // 9 and 10, and row 8 is the last numbered cashier.
        QTest::newRow("all 30") << 30
                                << QStringList{"Кассир 1", "Кассир 28", "Админ.", "Сис.админ."};
        QTest::newRow("10") << 10 << QStringList{"Кассир 1", "Кассир 8", "Админ.", "Сис.админ."};
        QTest::newRow("first name not supported") << 0 << QStringList{};
    }

    void rowsAsTheRegisterAnswers() {
        QFETCH(int, names);
        QFETCH(QStringList, captions);
        auto tab = cashiersTab();
        answerNames(tab.w.emulator, names);
        tab.read();
        StringGrid* grid = tab.page->SGPasswords;
        QCOMPARE(grid->dataRows(), names);
        QCOMPARE(grid->isEnabled(), names > 0);
        // Stays empty when no name is answered: the row numbers are counted back from names and
        // would go below zero.
        QStringList shown;
        if (names > 0)
            shown << grid->cell(0, 1) << grid->cell(0, names - 2) << grid->cell(0, names - 1)
                  << grid->cell(0, names);
        QCOMPARE(shown, captions);
        QVERIFY(tab.w.errors.isEmpty());
        // Filling the grid must not count as an edit, otherwise "Применить" would become available
        // after a mere read.
        QVERIFY(!tab.page->modified);
        QVERIFY(!tab.w.form->btnApply->isEnabled());

        // A second read gives the same grid.
        tab.readAgain();
        QCOMPARE(grid->dataRows(), names);
        if (names > 0)
            QCOMPARE(grid->cell(0, names), QStringLiteral("Сис.админ."));
    }

    void purposesReadAndWritten_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("taxpayerNumbers");
        QTest::newRow("57 keeps taxpayer numbers") << 57 << true;
        // 313 is 256 + 57, so the page has to look at the low byte of the model to find the
        // taxpayer numbers.
        QTest::newRow("313 is 57 in its low byte") << 313 << true;
        QTest::newRow("14 has none") << 14 << false;
    }

    void purposesReadAndWritten() {
        QFETCH(int, model);
        QFETCH(bool, taxpayerNumbers);
        auto tab = cashiersTab(model);
        // Caption 6 is the password of row 1 (5 + 1). The leading zeros show that passwords travel
        // as text and not as numbers.
        tab.w.emulator.setCaption(6, QStringLiteral("0042"));
        tab.read();
        StringGrid* grid = tab.page->SGPasswords;
        QCOMPARE(settingsRead(tab.w.emulator), cashierPurposes(taxpayerNumbers));
        QVERIFY(settingsWritten(tab.w.emulator).isEmpty());
        QCOMPARE(grid->dataColumns(), taxpayerNumbers ? 3 : 2);
        QCOMPARE(grid->cell(1, 0), QStringLiteral("Наименование"));
        QCOMPARE(grid->cell(2, 0), QStringLiteral("Пароль"));
        QCOMPARE(grid->cell(2, 1), QStringLiteral("0042"));
        // Without taxpayer numbers there is no column 3, and its heading is expected to read as an
        // empty string.
        QCOMPARE(grid->cell(3, 0), taxpayerNumbers ? QStringLiteral("ИНН") : QString());

        QCOMPARE(TypeIntoCell(grid, 1, 2, "Петрова"), QStringLiteral("Петрова"));
        QVERIFY(tab.page->modified);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // One edited name makes the page write every row, in the same order as it was read. Row 2
        // is caption 90 (88 + 2).
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), cashierPurposes(taxpayerNumbers));
        QCOMPARE(tab.w.emulator.caption(90), QStringLiteral("Петрова"));
        QCOMPARE(tab.w.emulator.caption(6), QStringLiteral("0042")); // as it was read
    }

    // Every row is written, also those the grid does not show, each with
    // what its read gave: the passwords beyond the names answered, and the
    // rows after a name the register lacks.
    void rowsNotShownAreWrittenAsRead_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("missingNames");
        QTest::addColumn<int>("rows");
        QList<int> beyond10;
        for (int r = 11; r <= 30; ++r)
            beyond10 << r;
        QTest::newRow("14: 10 names") << 14 << beyond10 << 10;
        // Rows are counted by the names answered: one gap among 30 leaves 29, so row 30 has no
        // place in the grid although the register answers it.
        QTest::newRow("13: name 5 missing") << 13 << QList<int>{5} << 29;
    }

    void rowsNotShownAreWrittenAsRead() {
        QFETCH(int, model);
        QFETCH(QList<int>, missingNames);
        QFETCH(int, rows);
        auto tab = cashiersTab(model);
        // Each password is different (1001 to 1030), so a value written to a neighbouring row
        // would show.
        for (int r = 1; r <= 30; ++r)
            tab.w.emulator.setCaption(5 + r, QString::number(1000 + r));
        for (int r : missingNames) {
            tab.w.emulator.injectPurposeResult("GetCaption", 88 + r, -3840);
            // Writing a missing name is refused as well, yet applying must report no error.
            tab.w.emulator.injectPurposeResult("SetCaption", 88 + r, -3840);
        }
        tab.read();
        QCOMPARE(tab.page->SGPasswords->dataRows(), rows);
        // Retyping the same password marks the page modified without changing a setting.
        RetypeCell(tab.page->SGPasswords, 2, 1);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), cashierPurposes(false));
        for (int r = 1; r <= 30; ++r) {
            QCOMPARE(tab.w.emulator.caption(5 + r), QString::number(1000 + r));
            if (!missingNames.contains(r))
                QCOMPARE(tab.w.emulator.caption(88 + r).isEmpty(), false);
        }
        // Caption 94 is the name of row 6, the first after the gap in the second case. It must
        // keep its own name and not take that of a neighbour.
        QCOMPARE(tab.w.emulator.caption(94), QStringLiteral("Кассир 6"));
    }

    void altDTypesTheSignOnlyInNames() {
        auto tab = cashiersTab();
        tab.read();
        // A page made without key commands leaves Alt+D alone.
        auto* plain = new CashiersPage(tab.w.form->sheet("TSCommon"), false, PageAlign::Client);
        // This page was made after the read above, so the test enables it and gives it rows
        // itself: the heading row and one row to edit.
        plain->setEnabled(true);
        plain->SGPasswords->setGridRowCount(2);
        tab.w.selectTab(tab.w.form->sheet("TSCommon"));
        PressAltD(EditCell(plain->SGPasswords, 1, 1));
        // 0xBB is "»", the sign that stands for a tab.
        QVERIFY(!plain->SGPasswords->cell(1, 1).contains(QChar(0xBB)));
    }

    void editorLimits_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Column 2 is the password, column 3 the taxpayer number. Characters that are not digits
        // are dropped one by one, so "1a-2," leaves "12", and the thirteenth digit of a taxpayer
        // number is not taken.
        QTest::newRow("password of digits only") << 2 << "1a-2,"
                                                 << "12";
        QTest::newRow("password with leading zeros") << 2 << "0007"
                                                     << "0007";
        QTest::newRow("password emptied") << 2 << "\b"
                                          << "";
        QTest::newRow("taxpayer number of 12 digits") << 3 << "1234567890123"
                                                      << "123456789012";
        QTest::newRow("taxpayer number emptied") << 3 << "\b"
                                                 << "";
    }

    void editorLimits() {
        QFETCH(int, col);
        QFETCH(QString, typed);
        auto tab = cashiersTab();
        // Caption 266 is the taxpayer number of row 1. One backspace has to clear all ten digits,
        // not just the last.
        tab.w.emulator.setCaption(266, QStringLiteral("7701234567"));
        tab.read();
        QTEST(TypeIntoCell(tab.page->SGPasswords, col, 1, typed), "kept");
    }

    void passwordsMasked() {
        auto tab = cashiersTab();
        tab.read();
        StringGrid* grid = tab.page->SGPasswords;
        QCOMPARE(grid->columnEchoMode(2), QLineEdit::Password);
        QCOMPARE(EditCell(grid, 2, 3)->echoMode(), QLineEdit::Password);
        // Closes the password editor first, so that the next one opened is the editor of the name
        // column.
        QTest::keyClick(grid->editor(), Qt::Key_Escape);
        QCOMPARE(EditCell(grid, 1, 3)->echoMode(), QLineEdit::Normal);
        // Masking concerns the display; the cell itself still gives the real password, which is
        // what gets written.
        QCOMPARE(grid->cell(2, 3), QStringLiteral("3")); // kept as it is
    }

    void readSurvivesEachDeviceFault_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("calls");
        // One call per setting: 30 rows of three settings make 90, of two settings 60.
        QTest::newRow("57 with taxpayer numbers") << 57 << 90;
        QTest::newRow("14 without") << 14 << 60;
    }

    void readSurvivesEachDeviceFault() {
        QFETCH(int, model);
        QTEST(int(verifyReadSurvivesEachFault(model, "TSPasswords").size()), "calls");
    }

    void writeSurvivesEachDeviceFault() {
        // The edit finds the page through the fixture it is handed, so it holds no pointer to a
        // page of another fixture. Retyping one name is enough to have all 90 settings written.
        const auto change = [](WizardFixture& w) {
            RetypeCell(w.form->findChild<CashiersPage*>()->SGPasswords, 1, 1);
        };
        QCOMPARE(verifyWriteSurvivesEachFault(57, "TSPasswords", change).size(), 90);
    }
};

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestCashiersPage)
#include "tst_cashiers_page.moc"

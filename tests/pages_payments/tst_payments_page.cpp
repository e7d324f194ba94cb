// The tab "Расчеты": payment type names, their rules and the default
// payment mode sign.

#include "pages/PaymentsPage.h"
#include "support/GridCells.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QComboBox>
#include <QLabel>

using namespace ecr;

namespace {
using PaymentsTab = PageOnTab<PaymentsPage>;

// The default model 57 has all nine payment names and the payment mode. A test passes another
// model, such as 14, to get a shorter grid.
PaymentsTab paymentsTab(int model = 57) {
    return PaymentsTab(model, "TSPayment");
}

// The settings a read passes over: "2" for a value, "c66" for a caption.
const QStringList ReadSelectors = {"2",    "3",    "41",   "c66",  "c67",  "c68", "c223",
                                   "c224", "c225", "c226", "c227", "c228", "322"};
// Names of grid rows 5 to 9. A successful apply sends them whether they changed or not, unlike
// rows 1 to 4, so the expected write lists name them as a block.
const QStringList LaterNames = {"c224", "c225", "c226", "c227", "c228"};
const QStringList Rules = {"2", "3", "41"};

// Makes the register keep the first four names.
void keepFirstNames(ecremu::Emulator& emulator) {
    // Grid rows 1 to 4 stand for purposes 66, 67, 68 and 223: the numbers jump after row 3. The
    // page reports result -4056 as a read-only parameter.
    for (int purpose : {66, 67, 68, 223})
        emulator.injectPurposeResult("SetCaption", purpose, -4056);
}
} // namespace

class TestPaymentsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so registry entries left by
    // one case do not reach the next.
    void init() { clearWizardRegistry(); }

    void readAndWritten() {
        auto tab = paymentsTab(57);
        tab.read();
        StringGrid* grid = tab.page->SGPayments;
        QCOMPARE(settingsRead(tab.w.emulator), ReadSelectors);
        // One step for each selector: 3 rules, 9 names and the payment mode make 13.
        QCOMPARE(tab.page->stepCount(), 13);
        QCOMPARE(grid->dataRows(), 9);
        // Cells are addressed as column, then row. Row 0 is the heading, so the nine data rows are
        // numbered 1 to 9.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("Сп. расчета в драйвере"));
        QCOMPARE(grid->cell(1, 0), QStringLiteral("Наименование"));
        QCOMPARE(grid->cell(0, 9), QStringLiteral("9"));
        QCOMPARE(grid->cell(1, 4), QStringLiteral("Тарой"));
        QCOMPARE(tab.page->cbPayment3->currentIndex(), 1);
        QCOMPARE(tab.page->cbPaymentMode->currentText(), QStringLiteral("4 - ПОЛНЫЙ РАСЧЕТ"));
        QCOMPARE(tab.page->cbPaymentMode->count(), 7);
        QVERIFY(!tab.page->modified);

        // Unchanged names of rows 1 to 4 are not written, even where the
        // register keeps them.
        keepFirstNames(tab.w.emulator);
        // Row 6 is purpose 225, outside the four names that refuse a write, so the apply must pass
        // without an error.
        QCOMPARE(TypeIntoCell(grid, 1, 6, "СБП"), QStringLiteral("СБП"));
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)),
                 Rules + LaterNames + QStringList{"322"});
        QCOMPARE(tab.w.emulator.caption(225), QStringLiteral("СБП"));
    }

    void fourNamesWithoutPaymentMode() {
        auto tab = paymentsTab(14);
        tab.read();
        // Model 14 has just the first four names, and its payment mode is greyed without an error
        // message.
        QCOMPARE(tab.page->SGPayments->dataRows(), 4);
        QVERIFY(!tab.page->cbPaymentMode->isEnabled());
        QVERIFY(!tab.page->lblPaymentMode->isEnabled());
        QVERIFY(tab.w.errors.isEmpty());
    }

    void changedNameTheRegisterKeeps() {
        auto tab = paymentsTab(57);
        tab.read();
        keepFirstNames(tab.w.emulator);
        TypeIntoCell(tab.page->SGPayments, 1, 3, "Кредит");
        tab.apply();
        // The message gives the grid row, 3, not the purpose, 68.
        QCOMPARE(tab.w.errors, QStringList{QStringLiteral(
                                   "Параметр \"Способ расчета 3\" доступен только для чтения.")});
        // The write stops at the refused name: neither the later names nor 322 follow c68.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), Rules + QStringList{"c68"});
        // The page stays modified after a failed apply, so the user can apply again.
        QVERIFY(tab.page->modified);
        QVERIFY(tab.w.form->btnApply->isEnabled());
    }

    void changedNameRefusedWithTheDriversText_data() {
        QTest::addColumn<int>("code");
        QTest::newRow("no connection") << -1;
        QTest::newRow("not supported is an error here too") << -3840;
    }

    void changedNameRefusedWithTheDriversText() {
        QFETCH(int, code);
        auto tab = paymentsTab(57);
        tab.read();
        // Purpose 223 is the name in row 4, the row edited below.
        tab.w.emulator.injectPurposeResult("SetCaption", 223, code);
        TypeIntoCell(tab.page->SGPayments, 1, 4, "Тара");
        tab.apply();
        QCOMPARE(tab.w.errors.size(), 1);
        QVERIFY(!tab.w.errors[0].isEmpty());
        QVERIFY(!tab.w.errors[0].contains(QStringLiteral("только для чтения")));
        QVERIFY(tab.page->modified);
        tab.w.emulator.clearInjections();
        tab.apply();
        // The count is still 1 from the first apply, so the second added no error. The refused
        // name still counted as changed and was sent again.
        QCOMPARE(tab.w.errors.size(), 1);
        QCOMPARE(tab.w.emulator.caption(223), QStringLiteral("Тара"));
    }

    // A name written is what the register holds: changing it back writes it again.
    void nameChangedBackIsWritten() {
        auto tab = paymentsTab(57);
        tab.read();
        StringGrid* grid = tab.page->SGPayments;
        TypeIntoCell(grid, 1, 1, "Нал");
        tab.apply();
        QCOMPARE(tab.w.emulator.caption(66), QStringLiteral("Нал"));

        TypeIntoCell(grid, 1, 1, "Наличными");
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // The list covers the latest apply alone. c66 is in it because the name is compared with
        // "Нал", the last one written, not with the one first read.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)),
                 Rules + QStringList{"c66"} + LaterNames + QStringList{"322"});
        QCOMPARE(tab.w.emulator.caption(66), QStringLiteral("Наличными"));

        // Unchanged since that write: not written again.
        tab.page->cbPayment2->setCurrentIndex(2);
        tab.apply();
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)),
                 Rules + LaterNames + QStringList{"322"});
    }

    void listsWithoutSelectionAreKept_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<double>("value");
        QTest::newRow("payment mode 9") << 322 << 9.0;
        QTest::newRow("rule 3") << 41 << 3.0;
    }

    void listsWithoutSelectionAreKept() {
        QFETCH(int, purpose);
        QFETCH(double, value);
        auto tab = paymentsTab(57);
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        // Purpose 41 belongs to cbPayment4, so a new data row with another purpose needs its own
        // list here.
        QComboBox* list = purpose == 322 ? tab.page->cbPaymentMode : tab.page->cbPayment4;
        QCOMPARE(list->currentIndex(), -1);
        RetypeCell(tab.page->SGPayments, 1, 4);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        // A list with no selection has no value to send, so its purpose is left out and the
        // register's own value stays.
        QVERIFY(!settingsOf(settingsWritten(tab.w.emulator)).contains(QString::number(purpose)));
        QCOMPARE(tab.w.emulator.value(purpose), value);
    }

    void readSurvivesEachDeviceFault() {
        QCOMPARE(verifyReadSurvivesEachFault(57, "TSPayment").size(), 13);
    }

    // With a changed name of rows 1 to 4, which is written too.
    void writeSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            auto* page = w.form->findChild<PaymentsPage*>();
            QCOMPARE(TypeIntoCell(page->SGPayments, 1, 2, QStringLiteral("Картой банка")),
                     QStringLiteral("Картой банка"));
        };
        // 3 rules, the changed c67, 5 later names and 322 make 10 calls. Without the change there
        // would be 9.
        QCOMPARE(verifyWriteSurvivesEachFault(57, "TSPayment", change).size(), 10);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a source
// file, not in a header.
QTEST_MAIN(TestPaymentsPage)
#include "tst_payments_page.moc"

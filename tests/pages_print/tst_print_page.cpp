// The tab "Печать": documents and reports printing.

#include "pages/PrintPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

using namespace ecr;

namespace {

using PrintTab = PageOnTab<PrintPage>;

// Chooses item index of a list as the user does, with the keyboard.
void pick(QComboBox* list, int index) {
    // Home gives a known start whatever was selected before, even nothing. pick(list, 3) then
    // presses Down three times and ends on index 3.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// An edit that leaves every setting as it was: "Автоперепечатка" ticked and
// cleared again with the space bar.
void editNothing(PrintTab& tab) {
    // The first key press marks the page as edited and the second restores the box, so the next
    // apply has something to do while no value differs.
    QTest::keyClick(tab.control<QCheckBox>("chkAutoReprint"), Qt::Key_Space);
    QTest::keyClick(tab.control<QCheckBox>("chkAutoReprint"), Qt::Key_Space);
}

const QStringList Places = {"Нет", "На ЧЛ", "На КЛ", "На ЧЛ и КЛ"};
// Used for models with two places, such as 57 and 313, where nothing is printed on "КЛ".
const QStringList TwoPlaces = {"Нет", "На ЧЛ"};
const QStringList StoragePlaces = {"Нет", "На ФС", "На КЛ", "На ФС и КЛ"};
const QStringList Permissions = {"Запрещена", "Разрешена на ЧЛ", "Разрешена на КЛ",
                                 "Разрешена на ЧЛ и КЛ"};
const QStringList PrintOrNot = {"Не печатать", "Печатать"};
// The reduced format is spelt with "е" in this list and with "ё" in the two-item one. The
// comparison is exact, so the two spellings must follow the page.
const QStringList ThreeFormats = {"Полный ЭЖ", "Сокращенный ЭЖ", "ЭЖ не ведется"};
const QStringList TwoFormats = {"Полный ЭЖ", "Сокращённый ЭЖ"};

} // namespace

class TestPrintPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row, which keeps the registry state of one case
    // out of the next.
    void init() { clearWizardRegistry(); }

    // Model 47 is in every model set of the page, so every list has items.
    void readsAndWritesEveryRowInItsOrder() {
        PrintTab tab(47, "TSPrint");
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // The exact order is checked, not just the set of purposes. The "c" prefix marks a
        // caption: c201 is the separator character, a text among numeric values.
        QCOMPARE(read,
                 (QStringList{"73",  "71",  "c201", "69",  "70",  "204", "48",  "10",  "207", "83",
                              "222", "282", "329",  "330", "331", "228", "229", "234", "277", "235",
                              "252", "274", "275",  "276", "283", "284", "335", "336"}));
        QVERIFY(!tab.page->modified);
        // Equal to the number of selectors read above: one step for each setting.
        QCOMPARE(tab.page->stepCount(), 28);
        QCOMPARE(tab.control<QComboBox>("cbPrintDocSeparator")->currentText(),
                 QStringLiteral("Печатать"));
        QCOMPARE(tab.control<QLineEdit>("edtDelimChar")->text(), QStringLiteral("-"));
        QCOMPARE(tab.control<QComboBox>("cbPrintDontZeroSumm")->currentText(),
                 QStringLiteral("Печатать всю"));

        tab.control<QCheckBox>("chkAutoReprint")->click();
        QVERIFY(tab.page->modified);
        // The model lacks purpose 276: its list shows nothing and sends level 1,
        // which the register passes over.
        QCOMPARE(tab.apply(),
                 (QStringList{"73=1",  "71=1",  "69=0",   "70=0",  "204=1", "48=1",  "10=1",
                              "207=0", "83=1",  "c201=-", "222=0", "282=0", "228=0", "229=0",
                              "234=0", "277=0", "235=1",  "252=1", "274=1", "275=1", "276=1",
                              "283=0", "284=0", "329=0",  "330=0", "331=0", "335=0", "336=0"}));
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(!tab.page->modified);
    }

    void listsFollowTheModelSets_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QStringList>("separators");
        QTest::addColumn<QStringList>("printString");
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("workReady");
        QTest::newRow("27: fiscal storage") << 27 << StoragePlaces << StoragePlaces << StoragePlaces
                                            << TwoFormats << QStringList{} << QStringList{};
        QTest::newRow("57: two places") << 57 << TwoPlaces << TwoPlaces << TwoPlaces << TwoFormats
                                        << QStringList{} << QStringList{};
        // 313 is 256 + 57, so its low eight bits are 57 and it must get the same lists as model 57
        // above.
        QTest::newRow("313: low bits 57") << 313 << TwoPlaces << TwoPlaces << TwoPlaces
                                          << TwoFormats << QStringList{} << QStringList{};
        // Separators have two items here, while model 50 below shows all four places in the same
        // list. An empty list in a row means that the model gets no items there.
        QTest::newRow("47: sets B to E")
            << 47 << Places << PrintOrNot << Permissions << ThreeFormats << Permissions << Places;
        QTest::newRow("50: sets C and D")
            << 50 << Places << Places << Places << ThreeFormats << Permissions << QStringList{};
        QTest::newRow("75: sets A, B and C") << 75 << Places << PrintOrNot << Permissions
                                             << ThreeFormats << QStringList{} << QStringList{};
        QTest::newRow("56: no set")
            << 56 << Places << Places << Places << TwoFormats << QStringList{} << QStringList{};
    }

    void listsFollowTheModelSets() {
        QFETCH(int, model);
        PrintTab tab(model, "TSPrint");
        // QTEST compares with the data column named in its second argument, so the columns need no
        // QFETCH. The lists are checked before any read because the model alone fills them.
        QTEST(listItems(tab.control<QComboBox>("cbPrintDocOpenSession")), "places");
        QTEST(listItems(tab.control<QComboBox>("cbPrintDocSeparator")), "separators");
        QTEST(listItems(tab.control<QComboBox>("cbPrintString")), "printString");
        QTEST(listItems(tab.control<QComboBox>("cbFormatEZH")), "formats");
        // One expected list serves both settings, since discounts and taxes offer the same choices
        // in each model tested. The two work-ready lists below share a column in the same way.
        QTEST(listItems(tab.control<QComboBox>("cbDiscAfterZReport")), "permissions");
        QTEST(listItems(tab.control<QComboBox>("cbTaxAfterZReport")), "permissions");
        QTEST(listItems(tab.control<QComboBox>("cbWorkReadyDocument")), "workReady");
        QTEST(listItems(tab.control<QComboBox>("cbDateTimeMessage")), "workReady");
        // Before a read nothing is selected, even though the list already has its items.
        QCOMPARE(tab.control<QComboBox>("cbPrintDocOpenSession")->currentIndex(), -1);
    }

    // A register of each model shows its settings as the page lists them.
    void registerDefaultsAreShown_data() {
        QTest::addColumn<int>("model");
        // The row name is the model number, so a failure shows at once which model it came from.
        for (const int model : {27, 47, 50, 56, 57, 75})
            QTest::addRow("%d", model) << model;
    }

    void registerDefaultsAreShown() {
        QFETCH(int, model);
        PrintTab tab(model, "TSPrint");
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>()) {
            // isEnabledTo looks at the list and its parents up to the page, so a disabled form
            // around the page does not matter. Greyed lists are skipped: they have no value to
            // show.
            if (combo->isEnabledTo(tab.page))
                QVERIFY2(combo->currentIndex() >= 0, qPrintable(combo->objectName()));
        }
    }

    // The journal format goes by position: 0, 2 and 3, any other value the
    // third item, which the register then keeps through an unrelated edit.
    void journalFormatByPosition_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("item");
        // An empty text means that 228 must not be written at all, not that an empty value is
        // expected.
        QTest::addColumn<QString>("written");
        QTest::newRow("full") << 47 << 0 << 0 << "228=0";
        QTest::newRow("reduced") << 47 << 2 << 1 << "228=2";
        QTest::newRow("none kept") << 47 << 3 << 2 << "228=3";
        // Values 1 and 3 both show index 2 on model 47, but they are written differently: 3 goes
        // back as 3, while 1 is left out so that it does not turn into 3.
        QTest::newRow("1 is the third item, kept") << 47 << 1 << 2 << "";
        QTest::newRow("reduced, two items") << 56 << 2 << 1 << "228=2";
        // The third item that takes unknown values is absent on model 56, so 1 and 3 leave the
        // list without a selection.
        QTest::newRow("1 with two items: none") << 56 << 1 << -1 << "";
        QTest::newRow("3 with two items: none") << 56 << 3 << -1 << "";
    }

    void journalFormatByPosition() {
        QFETCH(int, model);
        QFETCH(int, value);
        QFETCH(QString, written);
        PrintTab tab(model, "TSPrint");
        tab.w.emulator.setValue(228, value);
        tab.read();
        QTEST(tab.control<QComboBox>("cbFormatEZH")->currentIndex(), "item");
        tab.control<QCheckBox>("chkAutoReprint")->click();
        const QStringList writes = tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        if (written.isEmpty()) {
            // settingsOf drops the values, so this catches a write of 228 with any value. The next
            // check proves that the register still holds the old one.
            QVERIFY(!settingsOf(writes).contains("228"));
            QCOMPARE(tab.w.emulator.value(228), double(value));
        } else {
            QVERIFY(writes.contains(written));
        }
    }

    // Five options tick on any value but 0; the others on the value rounded.
    void checkBoxesTickOnTheirRule_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ticked");
        // The value is tested unrounded here: 0.4 and -0.3 both tick, though both would round to
        // 0.
        QTest::newRow("329 at 0.4") << 329 << 0.4 << true;
        QTest::newRow("336 at -0.3") << 336 << -0.3 << true;
        QTest::newRow("331 at 0") << 331 << 0.0 << false;
        QTest::newRow("69 at 0.4 rounds to 0") << 69 << 0.4 << false;
        // Halves round to the even neighbour: 0.5 gives 0 and clears the box, while 1.5 gives 2
        // and ticks it. The last row shows that a negative rounded value, -1, does not tick.
        QTest::newRow("10 at 0.5 rounds to even 0") << 10 << 0.5 << false;
        QTest::newRow("10 at 1.5") << 10 << 1.5 << true;
        QTest::newRow("284 at -1") << 284 << -1.0 << false;
    }

    void checkBoxesTickOnTheirRule() {
        QFETCH(int, purpose);
        QFETCH(double, value);
        QFETCH(bool, ticked);
        PrintTab tab(47, "TSPrint");
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        // The map needs an entry for each purpose in the data table: a const QMap returns a null
        // pointer for a key it lacks, and the check below would dereference it.
        const QMap<int, QCheckBox*> boxes = {
            {329, tab.control<QCheckBox>("chkPrintNotNullReturnSales")},
            {336, tab.control<QCheckBox>("chkPrintNotNullByTypeCloseChargeReturn")},
            {331, tab.control<QCheckBox>("chkPrintNumberCancelledReceipts")},
            {69, tab.control<QCheckBox>("chkPrintNumberECROnJourn")},
            {10, tab.control<QCheckBox>("chkPrintmemoryRest")},
            {284, tab.control<QCheckBox>("chkPrintFiscalMarkers")}};
        QCOMPARE(boxes[purpose]->isChecked(), ticked);
        QVERIFY(!tab.page->modified);
        editNothing(tab);
        // The write sends the state of the box, not the number read: 0.4 in purpose 329 goes back
        // as 1, and 0.5 in purpose 10 goes back as 0.
        QVERIFY(tab.apply().contains(QStringLiteral("%1=%2").arg(purpose).arg(ticked ? 1 : 0)));
    }

    // A register value no item has is kept by every list through an
    // unrelated edit, also by the two that write their first item for a
    // setting the register lacks.
    void unmatchedValuesAreKept_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("open session") << 47 << 73 << 9 << "";
        QTest::newRow("separators") << 47 << 71 << 5 << "";
        QTest::newRow("print string") << 47 << 83 << 7 << "";
        QTest::newRow("tiyn") << 47 << 229 << 5 << "";
        QTest::newRow("copies") << 47 << 277 << 3 << "";
        QTest::newRow("taxes") << 47 << 252 << 9 << "";
        QTest::newRow("work ready") << 47 << 274 << 6 << "";
        QTest::newRow("date message") << 47 << 275 << 6 << "";
        QTest::newRow("no zero sum") << 47 << 48 << 2 << "";
        // The QR level is tested on model 57 because model 47 lacks purpose 276.
        QTest::newRow("QR level") << 57 << 276 << 7 << "";
        // A value of -1 is a marker for the test body, not a register value: the read is then
        // answered with "not supported".
        QTest::newRow("no zero sum not supported: the first item") << 47 << 48 << -1 << "48=0";
        QTest::newRow("QR level not supported: 1") << 57 << 276 << -1 << "276=1";
    }

    void unmatchedValuesAreKept() {
        QFETCH(int, model);
        QFETCH(int, purpose);
        QFETCH(int, value);
        QFETCH(QString, written);
        PrintTab tab(model, "TSPrint");
        // The fault or value must be in place before the read, since the read decides what the
        // list shows and what a later write sends.
        if (value < 0)
            tab.w.emulator.injectPurposeResult("GetValue", purpose, -3840);
        else
            tab.w.emulator.setValue(purpose, value);
        tab.read();
        editNothing(tab);
        const QStringList writes = tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        if (written.isEmpty()) {
            // A list without a selection is left out of the write. Sending its first item instead
            // would replace, for example, 9 in purpose 73.
            QVERIFY(!settingsOf(writes).contains(QString::number(purpose)));
            QCOMPARE(tab.w.emulator.value(purpose), double(value));
        } else {
            QVERIFY(writes.contains(written));
        }
    }

    void qrLevelSelectsByValue() {
        PrintTab tab(57, "TSPrint");
        // Item texts match the values, but positions are one lower: value 3 is at index 2, so
        // picking index 3 below sends 4.
        tab.w.emulator.setValue(276, 3);
        tab.read();
        QCOMPARE(tab.control<QComboBox>("cbQRCodeCorrectionLevel")->currentText(),
                 QStringLiteral("3"));
        pick(tab.control<QComboBox>("cbQRCodeCorrectionLevel"), 3);
        QVERIFY(tab.apply().contains("276=4"));
    }

    // The discount printing setting is read past whatever the register answers.
    void discountReadErrorIsPassedOver() {
        PrintTab tab(47, "TSPrint");
        // -1 is a real error, not the "not supported" code -3840, and it would normally stop a
        // read with a message.
        tab.w.emulator.injectPurposeResult("GetValue", 235, -1);
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // The page counts as read, and the last selector below shows that the read went on to its
        // end after the failure at 235.
        QVERIFY(!tab.page->needRead);
        QCOMPARE(read.last(), QStringLiteral("336"));
        QCOMPARE(tab.control<QComboBox>("cbDiscAfterZReport")->currentIndex(), -1);
        // The list is empty but stays enabled, so the user can still choose a value. A setting
        // that is not supported would be greyed.
        QVERIFY(tab.control<QComboBox>("cbDiscAfterZReport")->isEnabledTo(tab.page));
        tab.w.emulator.clearInjections();
        editNothing(tab);
        const QStringList written = settingsOf(tab.apply());
        // With nothing selected 235 is skipped, while its neighbour 252 is still sent, so the gap
        // does not cut the write short.
        QVERIFY(!written.contains("235"));
        QVERIFY(written.contains("252"));
    }

    // A read again (after an import) that fails there drops the value shown
    // before, so that a write does not send it back over the register's.
    void discountReadErrorDropsTheOldValue() {
        PrintTab tab(47, "TSPrint");
        // Index 2 must be shown first: without a visible old value the test could not tell a
        // cleared list from one that was never filled.
        tab.w.emulator.setValue(235, 2);
        tab.read();
        QCOMPARE(tab.control<QComboBox>("cbDiscAfterZReport")->currentIndex(), 2);
        tab.w.emulator.injectPurposeResult("GetValue", 235, -1);
        // This call makes the page read again by itself, as no tab.read() follows it. The injected
        // error is already in place, so the second read of 235 fails.
        tab.w.form->invalidatePages(true);
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.control<QComboBox>("cbDiscAfterZReport")->currentIndex(), -1);
    }

    void separatorLabelGreysWithBoth_data() {
        QTest::addColumn<bool>("listMissing");
        QTest::addColumn<bool>("characterMissing");
        QTest::addColumn<bool>("labelEnabled");
        QTest::newRow("both there") << false << false << true;
        QTest::newRow("list missing") << true << false << true;
        QTest::newRow("character missing") << false << true << true;
        // The label serves both the list and the character field, so it greys when neither can be
        // used and stays enabled while one of them can.
        QTest::newRow("both missing") << true << true << false;
    }

    void separatorLabelGreysWithBoth() {
        QFETCH(bool, listMissing);
        QFETCH(bool, characterMissing);
        PrintTab tab(47, "TSPrint");
        // The list is a value, read with GetValue 71, and the character is a caption, read with
        // GetCaption 201, so each needs its own injection.
        if (listMissing)
            tab.w.emulator.injectPurposeResult("GetValue", 71, -3840);
        if (characterMissing)
            tab.w.emulator.injectPurposeResult("GetCaption", 201, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.control<QComboBox>("cbPrintDocSeparator")->isEnabledTo(tab.page),
                 !listMissing);
        QCOMPARE(tab.control<QLineEdit>("edtDelimChar")->isEnabledTo(tab.page), !characterMissing);
        QTEST(tab.control<QLabel>("lblPrintDocSeparator")->isEnabledTo(tab.page), "labelEnabled");
    }

    // The boxes stand in two columns, the left one a box longer, in an
    // order of their own; Tab goes down the left column, then the right.
    void checkBoxesStandInTheirColumns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("first left") << "chkPrintNumberECROnJourn" << 0 << 0;
        QTest::newRow("read after the first right") << "chkPrintmemoryRest" << 1 << 1;
        // The left column has rows 0 to 6 and the right one rows 0 to 5, which gives 7 and 6
        // boxes.
        QTest::newRow("last left") << "chkPrintZReportCopy" << 6 << 0;
        QTest::newRow("last right") << "chkPrintNotNullByTypeCloseChargeReturn" << 5 << 1;
    }

    void checkBoxesStandInTheirColumns() {
        QFETCH(QString, name);
        PrintTab tab(47, "TSPrint");
        auto* columns = qobject_cast<QGridLayout*>(tab.control<QWidget>("pnlCheckboxes")->layout());
        QVERIFY(columns);
        // If the box is not in the layout, indexOf gives -1 and getItemPosition leaves these
        // variables alone, so row and column stay -1 and the checks fail.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        columns->getItemPosition(columns->indexOf(tab.page->findChild<QCheckBox*>(name)), &row,
                                 &column, &rowSpan, &columnSpan);
        QTEST(row, "row");
        QTEST(column, "column");
        // The last box on the left must hand the focus to the right column, whatever order the
        // boxes are read in.
        QCOMPARE(tab.control<QCheckBox>("chkPrintZReportCopy")->nextInFocusChain(),
                 tab.control<QCheckBox>("chkPrintOnJourn"));
    }

    void longListsDropDownWide() {
        PrintTab tab(47, "TSPrint");
        tab.read();
        // The width is checked while the list is open, as the popup gets its final size when it is
        // shown. It is closed again so that no popup stays open after the test.
        tab.control<QComboBox>("cbDuplicateReceipt")->showPopup();
        QVERIFY(tab.control<QComboBox>("cbDuplicateReceipt")->view()->width() >= 350);
        tab.control<QComboBox>("cbDuplicateReceipt")->hidePopup();
    }

    void readSurvivesEachDeviceFault() {
        // "GetValue 235" is named as the exception because a failure there is passed over without
        // an error. That leaves 27 of the 28 reads.
        const QList<PassCall> calls =
            verifyReadSurvivesEachFault(47, "TSPrint", {}, {QStringLiteral("GetValue 235")});
        QCOMPARE(calls.size(), 27);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls = verifyWriteSurvivesEachFault(
            47, "TSPrint", [](WizardFixture& w) { w.find<QCheckBox>("chkAutoReprint")->click(); });
        // All 28 settings are sent, including 276, which model 47 lacks: the page still writes
        // level 1 for it.
        QCOMPARE(calls.size(), 28);
    }
};

QTEST_MAIN(TestPrintPage)
#include "tst_print_page.moc"

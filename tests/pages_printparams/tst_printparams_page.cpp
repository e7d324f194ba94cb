// The tab "Параметры печати": the print mechanism's parameters.

#include "pages/PrintParamsPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace ecr;

namespace {

using ParamsTab = PageOnTab<PrintParamsPage>;

// Picks item index of combo from the keyboard, as the user does.
void pick(QComboBox* combo, int index) {
    // Home selects the first item from any state, so the result does not depend on the current
    // selection: index 2 is Home and then two Downs.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Reads the number stored with each item, which is what the register gets; the text may differ, as
// in "1 (Макс. качество)". An item without data would count as 0.
QList<int> valuesOf(const QComboBox* combo) {
    QList<int> values;
    for (int i = 0; i < combo->count(); ++i)
        values << combo->itemData(i).toInt();
    return values;
}

// Both ends are included: range(1, 4) gives 1, 2, 3, 4. If last is below first, the list is empty.
QList<int> range(int first, int last) {
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

} // namespace

class TestPrintParamsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function and data row starts with a cleared registry, so the cases can run in any
    // order.
    void init() { clearWizardRegistry(); }

    void readsAndWritesEveryRowInItsOrder() {
        ParamsTab tab(57, "TSPrintParams");
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(read, (QStringList{"79", "74", "75", "208", "209", "211", "212", "223", "224",
                                    "254", "255", "340"}));
        QVERIFY(!tab.page->modified);
        QCOMPARE(tab.page->stepCount(), 12);
        // With the register's defaults each list must find an item for its value; a list without
        // one would show no selection.
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>())
            QVERIFY2(combo->currentIndex() >= 0, qPrintable(combo->objectName()));

        pick(tab.control<QComboBox>("cbTopSensor"), 1);
        QVERIFY(tab.page->modified);
        // Writes follow the read order here, and one edited list is enough to send all 12
        // settings.
        QCOMPARE(tab.apply(), (QStringList{"79=10", "74=1", "75=1", "208=1", "209=0", "211=0",
                                           "212=1", "223=1", "224=0", "254=5", "255=1", "340=1"}));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void listsFollowTheModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<int>("intervals");
        // The margin list starts at 0, so a widest margin of 40 means 41 items.
        QTest::addColumn<int>("widestMargin");
        const QString best = QStringLiteral("1 (Макс. качество)");
        QTest::newRow("30") << 30
                            << QStringList{best, "2", "3", "4", "5", "6", "7", "8(Макс. скорость)"}
                            << 15 << 40;
        QTest::newRow("32") << 32 << QStringList{best, "2", "3", "4(Макс. скорость)"} << 4 << 16;
        QTest::newRow("47") << 47 << QStringList{best, "2(Макс. скорость)"} << 15 << 24;
        QTest::newRow("51") << 51 << QStringList{best, "2(Макс. скорость)"} << 15 << 32;
        QTest::newRow("53") << 53 << QStringList{best, "2(Макс. скорость)"} << 15 << 8;
        QTest::newRow("75") << 75 << QStringList{best, "2(Макс. скорость)"} << 15 << 32;
        QTest::newRow("99") << 99 << QStringList{best, "2(Макс. скорость)"} << 15 << 40;
        // 288 is 256 + 32: the low eight bits are 32, so the model gets the 4 modes, 4 intervals
        // and margin 16 of model 32.
        QTest::newRow("288: low bits 32")
            << 288 << QStringList{best, "2", "3", "4(Макс. скорость)"} << 4 << 16;
    }

    void listsFollowTheModel() {
        QFETCH(int, model);
        QFETCH(QStringList, modes);
        QFETCH(int, intervals);
        QFETCH(int, widestMargin);
        ParamsTab tab(model, "TSPrintParams");
        const auto list = [&tab](const char* name) {
            return tab.template control<QComboBox>(name);
        };
        QCOMPARE(listItems(list("cbPrintSimpleLine")), modes);
        // The values run from 1 to the number of modes whatever the texts say: the last item on
        // model 30 reads "8(Макс. скорость)" and carries 8.
        QCOMPARE(valuesOf(list("cbPrintSimpleLine")), range(1, int(modes.size())));
        QCOMPARE(valuesOf(list("cbInterSymbInterval")), range(1, intervals));
        QCOMPARE(valuesOf(list("cbLeftMargin")), range(0, widestMargin));
        QCOMPARE(listItems(list("cbLeftMargin")).last(), QString::number(widestMargin));
        QCOMPARE(valuesOf(list("cbPrintQuality")), range(1, 15));
        // The values are not consecutive, so the position in the list cannot stand for the value:
        // index 1 carries 4.
        QCOMPARE(valuesOf(list("cbFiscalStation")), (QList<int>{1, 4}));
        QCOMPARE(valuesOf(list("cbCheckReqFont")), range(1, 7));

        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>())
            QVERIFY2(combo->currentIndex() >= 0, qPrintable(combo->objectName()));
    }

    // A value no item carries shows no selection and the register keeps it
    // through an unrelated edit; the first item is written only for a
    // setting the register lacks.
    void unmatchedValueIsKept_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("value");
        // This is what the page sends when the register lacks the setting. The value in the column
        // before it is for the first half of the test, where nothing is sent for the purpose.
        QTest::addColumn<QString>("written");
        QTest::newRow("fiscal station 2") << 57 << 208 << 2 << "208=1";
        QTest::newRow("quality 0") << 57 << 79 << 0 << "79=1";
        QTest::newRow("slip action 7") << 57 << 209 << 7 << "209=0";
        QTest::newRow("details font 9") << 57 << 340 << 9 << "340=1";
        // Model 32 has intervals 1 to 4, so 5 is one too many. In the next row model 53 has
        // margins 0 to 8, so 9 is out of range in the same way.
        QTest::newRow("interval 5 on model 32") << 32 << 212 << 5 << "212=1";
        QTest::newRow("margin 9 on model 53") << 53 << 211 << 9 << "211=0";
    }

    void unmatchedValueIsKept() {
        QFETCH(int, model);
        QFETCH(int, purpose);
        QFETCH(int, value);
        ParamsTab tab(model, "TSPrintParams");
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        int unselected = 0;
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>())
            unselected += combo->currentIndex() < 0 ? 1 : 0;
        // Exactly one list may be empty: the unknown value must not disturb the other eleven.
        QCOMPARE(unselected, 1);
        // An edit of another list.
        QComboBox* other =
            tab.control<QComboBox>(purpose == 212 ? "cbWordWrap" : "cbInterSymbInterval");
        // Picks 1 if the list stands at 0, else 0, so that the selection really changes and the
        // page has something to apply.
        pick(other, other->currentIndex() == 0 ? 1 : 0);
        QVERIFY(!settingsOf(tab.apply()).contains(QString::number(purpose)));
        QCOMPARE(tab.w.emulator.value(purpose), double(value));

        // Not supported: the first item, which the register refuses.
        ParamsTab lacking(model, "TSPrintParams");
        lacking.w.emulator.injectPurposeResult("GetValue", purpose, -3840);
        // Writes are refused with the same code as reads, and the last check shows that the page
        // does not report this as an error.
        lacking.w.emulator.injectPurposeResult("SetValue", purpose, -3840);
        lacking.read();
        pick(lacking.control<QComboBox>("cbWordWrap"), 2);
        QFETCH(QString, written);
        QVERIFY(lacking.apply().contains(written));
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(lacking.w.errors.isEmpty());
    }

    void unsupportedQualityGreysItsRowAndSendsTheFirstItem() {
        ParamsTab tab(57, "TSPrintParams");
        tab.w.emulator.injectPurposeResult("GetValue", 79, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // The label is greyed together with its list, while the label of the next row, checked
        // below, stays enabled.
        QVERIFY(!tab.control<QLabel>("lblPrintQuality")->isEnabledTo(tab.page));
        QVERIFY(!tab.control<QComboBox>("cbPrintQuality")->isEnabledTo(tab.page));
        QCOMPARE(tab.control<QComboBox>("cbPrintQuality")->currentIndex(), -1);
        QVERIFY(tab.control<QLabel>("lblPrintSimpleLine")->isEnabledTo(tab.page));
        pick(tab.control<QComboBox>("cbWordWrap"), 2);
        const QStringList written = tab.apply();
        // The list has no selection, yet its first item is sent, and 79 keeps its place at the
        // head of the write order.
        QCOMPARE(written.first(), QStringLiteral("79=1"));
        QVERIFY(written.contains("255=2"));
        QVERIFY(tab.w.errors.isEmpty());
    }

    // The lists are read in another order than they are shown; Tab goes
    // down the page as they are shown.
    void tabFollowsTheListsAsShown() {
        ParamsTab tab(57, "TSPrintParams");
        tab.read();
        // Tab moves the focus only in an active window, so the test activates the form and waits
        // for it before sending keys.
        QApplication::setActiveWindow(tab.w.form.get());
        QVERIFY(QTest::qWaitForWindowActive(tab.w.form.get()));
        tab.control<QComboBox>("cbPrintQuality")->setFocus();
        QStringList tour{QApplication::focusWidget()->objectName()};
        // Eleven presses visit the other eleven lists. Each key goes to the widget that has the
        // focus at that moment, so a wrong step shows up in the tour.
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tour << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(tour, (QStringList{"cbPrintQuality", "cbPrintSimpleLine", "cbSingleStationMode",
                                    "cbLeftMargin", "cbInterSymbInterval", "cbFiscalStation",
                                    "cbSlipAfterCloseRec", "cbTopSensor", "cbBottomSensor",
                                    "cbTermocompBrightness", "cbWordWrap", "cbCheckReqFont"}));
    }

    void readSurvivesEachDeviceFault() {
        // One call for each of the 12 settings; none is exempt on this page.
        QCOMPARE(verifyReadSurvivesEachFault(57, "TSPrintParams").size(), 12);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls =
            verifyWriteSurvivesEachFault(57, "TSPrintParams", [](WizardFixture& w) {
                // Index 3 is margin 3, which differs from the default 0, so the page is modified
                // and the write has something to send.
                pick(w.find<QComboBox>("cbLeftMargin"), 3);
            });
        QCOMPARE(calls.size(), 12);
    }
};

// Qt Test supplies main() here. The moc include must come after the class, which is declared in
// this source file.
QTEST_MAIN(TestPrintParamsPage)
#include "tst_printparams_page.moc"

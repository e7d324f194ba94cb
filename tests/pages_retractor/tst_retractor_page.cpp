// The tab "Параметры ретрактора": the retractor.

#include "controls/IntNumberEdit.h"
#include "pages/RetractorPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace ecr;

namespace {

using RetractorTab = PageOnTab<RetractorPage>;

// Picks item index of combo from the keyboard, as the user does.
void pick(QComboBox* combo, int index) {
    // Item index and stored code are not the same in the list of this page: pick(combo, 2) chooses
    // the third item, whose code is 3.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
}

// Space flips the box from whatever state it has, so the result depends on what was read before.
void toggle(QCheckBox* box) {
    QTest::keyClick(box, Qt::Key_Space);
}

} // namespace

// The page has four settings, 230 to 233, and each kind treats odd values its own way. The box for
// use is stored inverted, the list of actions keeps a code it does not know, and the distance is
// brought into 0 to 255. Most tests plant one value, read, edit a different control and look at
// what apply sends.
class TestRetractorPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void readsAndWritesEveryRowInItsOrder() {
        RetractorTab tab(57, "tsRetractor");
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(read, (QStringList{"230", "231", "232", "233"}));
        QVERIFY(!tab.page->modified);
        QCOMPARE(tab.page->stepCount(), 4);
        // A new register does not use its retractor: it stores 1.
        QVERIFY(!tab.control<QCheckBox>("chkUseRetractor")->isChecked());
        // The stored code is 3 but the item is the third, index 2, so the list must be searched by
        // code.
        QCOMPARE(tab.control<QComboBox>("cbActionsAfterCut")->currentText(),
                 QStringLiteral("Выдвинуть полностью"));
        QCOMPARE(tab.control<IntNumberEdit>("lveCheckMoveValue")->Value(), 20);

        // The box is inverted: unticked stands for a stored 1, so ticking it must write 230=0.
        toggle(tab.control<QCheckBox>("chkUseRetractor"));
        QVERIFY(tab.page->modified);
        // All four rows are written although only the first was edited.
        QCOMPARE(tab.apply(), (QStringList{"230=0", "231=0", "232=3", "233=20"}));
        QVERIFY(tab.w.errors.isEmpty());
    }

    // Only the codes 0, 2 and 3 have items. An empty "written" marks the row where the setting
    // must be left out of the write.
    void actionAfterCutByCode_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written");
        QTest::newRow("0") << 0 << "Поглотить"
                           << "232=0";
        QTest::newRow("2") << 2 << "Выдвинуть на заданное расстояние"
                           << "232=2";
        QTest::newRow("3") << 3 << "Выдвинуть полностью"
                           << "232=3";
        QTest::newRow("1: no item, kept") << 1 << ""
                                          << "";
    }

    void actionAfterCutByCode() {
        QFETCH(int, value);
        RetractorTab tab(57, "tsRetractor");
        tab.w.emulator.setValue(232, value);
        tab.read();
        QTEST(tab.control<QComboBox>("cbActionsAfterCut")->currentText(), "shown");
        // Toggling a different control gives the page a change to apply and leaves the list as the
        // read set it.
        toggle(tab.control<QCheckBox>("chkEatPrvousCheck"));
        QFETCH(QString, written);
        const QStringList writes = tab.apply();
        // For code 1 two things are checked: nothing was sent for 232, and the register still
        // holds the 1.
        if (written.isEmpty()) {
            QVERIFY(!settingsOf(writes).contains("232"));
            QCOMPARE(tab.w.emulator.value(232), double(value));
        } else {
            QVERIFY(writes.contains(written));
        }
        QVERIFY(tab.w.errors.isEmpty());
    }

    void choosingFullPushOutWrites3() {
        RetractorTab tab(57, "tsRetractor");
        // Starting from 0 makes the later pick a real change, since a register as delivered
        // already holds 3.
        tab.w.emulator.setValue(232, 0);
        tab.read();
        // Index 2 must be turned into its code. Writing the index itself would give 232=2, which
        // is the action of the item before.
        pick(tab.control<QComboBox>("cbActionsAfterCut"), 2);
        QVERIFY(tab.page->modified);
        QVERIFY(tab.apply().contains("232=3"));
        QCOMPARE(tab.w.emulator.value(232), 3.0);
    }

    // Values are rounded and held within 0 to 255: 300 becomes 255, -5 becomes 0 and 254.6 rounds
    // up to 255. 128 lies inside and passes unchanged.
    void pushOutDistanceIsKeptInItsRange_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("shown");
        QTest::newRow("300") << 300.0 << 255;
        QTest::newRow("-5") << -5.0 << 0;
        QTest::newRow("254.6 rounded") << 254.6 << 255;
        QTest::newRow("128") << 128.0 << 128;
    }

    void pushOutDistanceIsKeptInItsRange() {
        QFETCH(double, value);
        QFETCH(int, shown);
        RetractorTab tab(57, "tsRetractor");
        tab.w.emulator.setValue(233, value);
        tab.read();
        QCOMPARE(tab.control<IntNumberEdit>("lveCheckMoveValue")->Value(), shown);
        // Pulling a value into the range while reading is not the user's edit, even though the
        // field now differs from the register.
        QVERIFY(!tab.page->modified);
        toggle(tab.control<QCheckBox>("chkEatPrvousCheck"));
        // Unlike the list, the field has no way to keep an odd value: after an edit elsewhere the
        // shown number is written, so a stored 300 turns into 255.
        QVERIFY(tab.apply().contains(QStringLiteral("233=%1").arg(shown)));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void typedDistanceIsWritten() {
        RetractorTab tab(57, "tsRetractor");
        tab.read();
        IntNumberEdit* edit = tab.control<IntNumberEdit>("lveCheckMoveValue");
        edit->setFocus();
        // With the old 20 selected, the typed digits replace it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, "77");
        QVERIFY(tab.page->modified);
        // Up steps the number by one, from the typed 77 to 78, and the stepped value is what must
        // be written.
        QTest::keyClick(edit, Qt::Key_Up);
        QCOMPARE(edit->Value(), 78);
        QVERIFY(tab.apply().contains("233=78"));
    }

    // Without the settings the use box shows ticked and the list its first
    // item, both greyed out.
    void unsupportedSettingsShowTheirNeutralValue() {
        RetractorTab tab(57, "tsRetractor");
        // Only 230 and 232 are refused, so the other two rows have to stay usable.
        tab.w.emulator.injectPurposeResult("GetValue", 230, -3840);
        tab.w.emulator.injectPurposeResult("GetValue", 232, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // The neutral value is 0, and through the inversion 0 means ticked. The list shows the
        // item of code 0 for the same reason.
        QVERIFY(tab.control<QCheckBox>("chkUseRetractor")->isChecked());
        QVERIFY(!tab.control<QCheckBox>("chkUseRetractor")->isEnabledTo(tab.page));
        QCOMPARE(tab.control<QComboBox>("cbActionsAfterCut")->currentText(),
                 QStringLiteral("Поглотить"));
        QVERIFY(!tab.control<QLabel>("lblActionsAfterCut")->isEnabledTo(tab.page));
        // Greying goes row by row: 233 was answered, so its label stays enabled.
        QVERIFY(tab.control<QLabel>("lblCheckMoveValue")->isEnabledTo(tab.page));
        QVERIFY(!tab.page->modified);
    }

    void readSurvivesEachDeviceFault() {
        // Four settings, four device calls in one read.
        QCOMPARE(verifyReadSurvivesEachFault(57, "tsRetractor").size(), 4);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls =
            verifyWriteSurvivesEachFault(57, "tsRetractor", [](WizardFixture& w) {
                // Any real edit would do here; this one leaves the list and the distance
                // untouched.
                toggle(w.find<QCheckBox>("chkEatPrvousCheck"));
            });
        QCOMPARE(calls.size(), 4);
    }
};

QTEST_MAIN(TestRetractorPage)
#include "tst_retractor_page.moc"

// The tab "Шрифт": brightness, spacing and font of both tapes, the tape width.

#include "controls/WizardMessageBox.h"
#include "pages/FontPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

using namespace ecr;

namespace {

using FontTab = PageOnTab<FontPage>;

// Chooses item index of a list as the user does, with the keyboard.
void pick(QComboBox* list, int index) {
    // Home makes the walk independent of the item selected before, and from there each Down moves
    // one item on: pick(list, 2) is Home, Down, Down. The items in between are selected on the
    // way, so a handler of the list may run several times in one pick. Key presses also emit
    // activated, which setCurrentIndex does not.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Records the message boxes shown instead of showing them.
struct MessageBoxes {
    // Grows in step with flags: the same index in both lists belongs to the same box.
    QStringList texts;
    QList<int> flags;
    MessageBoxes() {
        // The hook keeps a pointer to this object, so a MessageBoxes must stay where it was built.
        // It answers mrOk at once, as if the user had closed the box, so a test never waits on a
        // modal window.
        setMessageBoxHook([this](const QString& text, int flag, int timeout, int) {
            texts << text;
            flags << flag;
            // Checked only in builds where Q_ASSERT is compiled in.
            Q_ASSERT(timeout == 0);
            return int(mrOk);
        });
    }
    // Takes the hook away before texts and flags die; a box shown later would otherwise write into
    // a destroyed object. It also runs when a failed QCOMPARE returns early from the test.
    ~MessageBoxes() { setMessageBoxHook({}); }
};

// Compared whole with the text the page passes, so the wording, the quotes and the exclamation
// mark all count.
const QString WidthChanged = QStringLiteral("Изменён параметр \"Ширина ленты, знаков\"!");

} // namespace

class TestFontPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row.
    void init() { clearWizardRegistry(); }

    // Model 56 has both tapes.
    void readsAndWritesEveryRowInItsOrder() {
        FontTab tab(56, "TSFont");
        // The width list is filled only by the read, while listsFollowTheModel finds the other
        // lists filled before it.
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->count(), 0);
        const QStringList read = tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // The same order is expected of the write below: the two brightness settings, 47 and 68,
        // come late and the width, 200, comes last.
        QCOMPARE(read, (QStringList{"60", "61", "62", "63", "64", "65", "201", "227", "47", "68",
                                    "200"}));
        QVERIFY(!tab.page->modified);
        QCOMPARE(tab.page->stepCount(), 11);
        // Each default value of the emulator must have an item; a list without a match would stand
        // at -1.
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>())
            QVERIFY2(combo->currentIndex() >= 0, qPrintable(combo->objectName()));

        // Brightness items count from 1, so item 2 is written as 68=3. The other ten settings are
        // written too, with the values just read.
        pick(tab.control<QComboBox>("cbBrightJourn"), 2);
        QVERIFY(tab.page->modified);
        QCOMPARE(tab.apply(), (QStringList{"60=5", "61=5", "62=1", "63=1", "64=1", "65=1", "201=1",
                                           "227=3", "47=8", "68=3", "200=48"}));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void listsFollowTheModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("fonts");
        QTest::addColumn<QString>("lowestSpacing");
        QTest::addColumn<int>("narrowest");
        QTest::addColumn<int>("widest");
        // Each list extends the one before it, so a model with more fonts keeps the numbers of the
        // shared ones.
        const QStringList four = {"1 (12 x 24)", "2 (12 x 20)", "3 (12 x 16)", "4 (12 x 10)"};
        const QStringList six = four + QStringList{"5 (12 x 10 bold)", "6 (10 x 14)"};
        const QStringList seven = six + QStringList{"7 (9 x 14)"};
        // The one row whose fonts are not taken from the shared lists: both its sizes differ from
        // fonts 1 and 2 of the other models.
        QTest::newRow("50: two fonts")
            << 50 << QStringList{"1 (13 x 24)", "2 (10 x 24)"} << "1" << 24 << 64;
        QTest::newRow("47") << 47 << four << "0" << 24 << 36;
        QTest::newRow("53") << 53 << six << "0" << 24 << 57;
        QTest::newRow("34") << 34 << seven << "1" << 40 << 48;
        QTest::newRow("57") << 57 << seven << "0" << 24 << 64;
        QTest::newRow("75") << 75 << seven << "0" << 24 << 42;
        QTest::newRow("56") << 56 << seven << "1" << 24 << 64;
        QTest::newRow("23") << 23 << seven << "1" << 24 << 39;
    }

    void listsFollowTheModel() {
        QFETCH(int, model);
        QFETCH(QStringList, fonts);
        QFETCH(int, narrowest);
        QFETCH(int, widest);
        FontTab tab(model, "TSFont");
        QCOMPARE(listItems(tab.control<QComboBox>("cbFontReceipt")), fonts);
        QCOMPARE(listItems(tab.control<QComboBox>("cbFontJourn")), fonts);
        // QTEST takes the expected text from the row's lowestSpacing column itself, which is why
        // that column has no QFETCH above.
        QTEST(tab.control<QComboBox>("cbLineSpacingReceipt")->itemText(0), "lowestSpacing");
        QTEST(tab.control<QComboBox>("cbLineSpacingJourn")->itemText(0), "lowestSpacing");
        QCOMPARE(tab.control<QComboBox>("cbLineSpacingReceipt")
                     ->itemText(tab.control<QComboBox>("cbLineSpacingReceipt")->count() - 1),
                 "15");
        QCOMPARE(tab.control<QComboBox>("cbBrightJourn")->count(), 15);
        QCOMPARE(listItems(tab.control<QComboBox>("cbMulerFontHorz")),
                 (QStringList{"Больше", "Меньше"}));
        // Both width multiplier lists show the same words but carry different values: 3 is
        // "Меньше" for the receipt and "Больше" for the journal. Sharing one table between them
        // would swap the meaning.
        QCOMPARE(tab.control<QComboBox>("cbMulerFontHorz")->itemData(1).toInt(), 3);
        QCOMPARE(tab.control<QComboBox>("cbMulerFontJrnHorz")->itemData(0).toInt(), 3);
        QCOMPARE(tab.control<QComboBox>("cbMulerFontJrnHorz")->itemData(1).toInt(), 2);

        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // Both ends are included: model 34 runs from 40 to 48, which makes 9 items, and model 57
        // from 24 to 64, which makes 41.
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->count(), widest - narrowest + 1);
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->itemData(0).toInt(), narrowest);
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")
                     ->itemText(tab.control<QComboBox>("cbWidthLength")->count() - 1),
                 QString::number(widest));
        for (const QComboBox* combo : tab.page->findChildren<QComboBox*>()) {
            // Lists greyed out by the read hold no value and may stand at -1, as the journal's do
            // on a model without that tape. isEnabledTo looks no higher than the page, so the
            // state of the window around it does not matter.
            if (combo->isEnabledTo(tab.page))
                QVERIFY2(combo->currentIndex() >= 0, qPrintable(combo->objectName()));
        }
    }

    // A width the tape does not have is taken to the widest at the next
    // receipt font change, and the user is told.
    void receiptFontTakesAnUnlistedWidthToTheWidest() {
        // Declared before the tab so that it is destroyed after it: the hook is still in place
        // while the page goes away.
        MessageBoxes boxes;
        FontTab tab(56, "TSFont");
        // The widest on model 56 is 64, so no item carries 80 and the read leaves the list at -1,
        // without a message.
        tab.w.emulator.setValue(200, 80);
        tab.read();
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->currentIndex(), -1);
        QVERIFY(boxes.texts.isEmpty());
        // The font read is 1, item 0, so Home changes nothing and the first Down is the first
        // change. It moves the width to 64; the next two Downs find a listed width, hence one
        // message and not three.
        pick(tab.control<QComboBox>("cbFontReceipt"), 3);
        QCOMPARE(boxes.texts, QStringList{WidthChanged});
        QCOMPARE(boxes.flags, QList<int>{48});
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->currentText(), QStringLiteral("64"));
        QVERIFY(tab.page->modified);
        const QStringList written = tab.apply();
        QVERIFY(written.contains("62=4"));
        QVERIFY(written.contains("200=64"));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void receiptFontKeepsAListedWidth_data() {
        QTest::addColumn<int>("width");
        // Both ends of model 56's range and one value inside it.
        QTest::newRow("narrowest") << 24;
        QTest::newRow("48") << 48;
        QTest::newRow("widest") << 64;
    }

    void receiptFontKeepsAListedWidth() {
        QFETCH(int, width);
        MessageBoxes boxes;
        FontTab tab(56, "TSFont");
        tab.w.emulator.setValue(200, width);
        tab.read();
        pick(tab.control<QComboBox>("cbFontReceipt"), 2);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->currentText(), QString::number(width));
        QVERIFY(tab.apply().contains(QStringLiteral("200=%1").arg(width)));
    }

    void journalFontLeavesTheWidth() {
        MessageBoxes boxes;
        FontTab tab(56, "TSFont");
        tab.w.emulator.setValue(200, 80);
        tab.read();
        // The register holds the same unlisted 80 as in the receipt font test, so the only
        // difference is which font list is changed.
        pick(tab.control<QComboBox>("cbFontJourn"), 3);
        QVERIFY(tab.page->modified);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->currentIndex(), -1);
    }

    void unsupportedWidthIsLeftAlone() {
        MessageBoxes boxes;
        FontTab tab(56, "TSFont");
        // For a setting answered with -3840 the page greys out the list and its label and reports
        // no error.
        tab.w.emulator.injectPurposeResult("GetValue", 200, -3840);
        tab.read();
        QVERIFY(!tab.control<QComboBox>("cbWidthLength")->isEnabledTo(tab.page));
        QVERIFY(!tab.control<QLabel>("lblWidthLength")->isEnabledTo(tab.page));
        // The width list stands at -1 here as it does for an unlisted 80, but being greyed out it
        // must neither move to the widest nor raise the message.
        pick(tab.control<QComboBox>("cbFontReceipt"), 1);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(tab.control<QComboBox>("cbWidthLength")->currentIndex(), -1);
        QVERIFY(tab.w.errors.isEmpty());
    }

    // A value no item carries shows no selection and stays in the register
    // through an unrelated edit; the user's pick is written.
    void unmatchedValueIsKept_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("picked");
        // The journal's items carry 3 and 2, so 1 matches neither, and picking the first item
        // writes 3.
        QTest::newRow("journal width multiplier 1") << 227 << 1 << "227=3";
        QTest::newRow("receipt height multiplier 2") << 64 << 2 << "64=1";
        QTest::newRow("journal font 9") << 63 << 9 << "63=1";
        QTest::newRow("line spacing 0 on model 56") << 60 << 0 << "60=1";
        QTest::newRow("width 80") << 200 << 80 << "200=24";
    }

    void unmatchedValueIsKept() {
        QFETCH(int, purpose);
        QFETCH(int, value);
        FontTab tab(56, "TSFont");
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        // An edit elsewhere, which gets the page written: the register's brightness is 8 and item
        // 0 is another value.
        pick(tab.control<QComboBox>("cbBrightReceipt"), 0);
        // settingsOf drops the values, so this fails if the setting is written at all, even with
        // its old value.
        QVERIFY(!settingsOf(tab.apply()).contains(QString::number(purpose)));
        QCOMPARE(tab.w.emulator.value(purpose), double(value));

        const SettingRow* row = nullptr;
        // Runs to the end without a break and keeps the row whose purposes include this one; row
        // stays null if there is none, which the check below catches before row->list is used.
        for (const SettingRow& each : tab.page->Settings()->rows())
            row = each.purposes.contains(purpose) ? &each : row;
        QVERIFY(row && row->list);
        // Starting from no selection, Home alone selects item 0, so even index 0 is a change here.
        pick(row->list, 0);
        QFETCH(QString, picked);
        QVERIFY(tab.apply().contains(picked));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void journalWidthMultiplierWritesItsOwnValues() {
        FontTab tab(56, "TSFont");
        tab.read();
        QCOMPARE(tab.control<QComboBox>("cbMulerFontJrnHorz")->currentText(),
                 QStringLiteral("Больше"));
        pick(tab.control<QComboBox>("cbMulerFontJrnHorz"), 1);
        QVERIFY(tab.apply().contains("227=2"));
    }

    // A row's label greys out only when the register has neither tape's setting.
    void rowLabelGreysWithBothTapes_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<bool>("labelEnabled");
        QTest::newRow("journal missing") << 56 << QList<int>{68} << true;
        QTest::newRow("receipt missing") << 56 << QList<int>{47} << true;
        QTest::newRow("both missing") << 56 << QList<int>{47, 68} << false;
        // Nothing is injected: model 57 itself has no journal tape, so its journal list is greyed
        // out while the label stays for the receipt.
        QTest::newRow("no journal tape") << 57 << QList<int>{} << true;
    }

    void rowLabelGreysWithBothTapes() {
        QFETCH(int, model);
        QFETCH(QList<int>, missing);
        FontTab tab(model, "TSFont");
        for (const int purpose : missing)
            tab.w.emulator.injectPurposeResult("GetValue", purpose, -3840);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.control<QComboBox>("cbBrightReceipt")->isEnabledTo(tab.page),
                 !missing.contains(47));
        QCOMPARE(tab.control<QComboBox>("cbBrightJourn")->isEnabledTo(tab.page),
                 !missing.contains(68) && model != 57);
        QTEST(tab.control<QLabel>("lblBrightReceipt")->isEnabledTo(tab.page), "labelEnabled");
        // Only the brightness row is touched, so the font row's label must stay enabled in every
        // case.
        QVERIFY(tab.control<QLabel>("lblFontReceipt")->isEnabledTo(tab.page));
    }

    void readSurvivesEachDeviceFault() {
        QCOMPARE(verifyReadSurvivesEachFault(56, "TSFont").size(), 11);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls =
            verifyWriteSurvivesEachFault(56, "TSFont", [](WizardFixture& w) {
                // setCurrentIndex emits currentIndexChanged but not activated, unlike the key
                // presses in pick.
                w.form->findChild<QComboBox*>("cbLineSpacingJourn")->setCurrentIndex(1);
            });
        // All eleven settings are written although only one list was changed.
        QCOMPARE(calls.size(), 11);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFontPage)
#include "tst_font_page.moc"

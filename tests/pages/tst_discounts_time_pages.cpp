// The tab "Скидки/время": the discount rules page and the summer/winter time page.

#include "pages/DiscountRulesPage.h"
#include "pages/SummerTimePage.h"
#include "platform/DatePicker.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

using namespace ecr;

namespace {

// The tab with the discount rules page as its page; the time page below it.
struct RasreshTab : PageOnTab<DiscountRulesPage> {
    RasreshTab()
        : PageOnTab(57, "TSRasresh") {}

    // The fixture's own page is the discount rules page, so the time page is looked up by type in
    // the whole form.
    SummerTimePage* timePage() const { return w.form->findChild<SummerTimePage*>(); }
    // Searches by object name below the time page only. A name that matches nothing gives null,
    // which the tests would dereference at once.
    template <class T> T* timeControl(const char* name) const {
        return timePage()->findChild<T*>(QLatin1String(name));
    }
};

// Picks, from the keyboard, an item other than the one the list shows.
void pickAnother(QComboBox* combo) {
    // From index 0 Down leads to 1; from any other index, -1 included, Home leads to 0. The
    // selection therefore changes whenever the list has at least two items. Keys act as user
    // input, whereas setCurrentIndex() would not emit activated().
    QTest::keyClick(combo, combo->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Home);
}

// Space clicks the box as a user would, so two calls restore its state while still counting as
// edits.
void toggle(QAbstractButton* box) {
    QTest::keyClick(box, Qt::Key_Space);
}

} // namespace

// Each test builds its own tab, prepares the emulator before read(), and then checks the widgets
// or the settings written. In the lists of written settings a plain number is a value, such as 82,
// and a "c" prefix marks a caption, such as c119.
class TestDiscountsTimePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row, so no registry entries pass
    // from one to the next.
    void init() { clearWizardRegistry(); }

    void listsAndStepCounts() {
        RasreshTab tab;
        QCOMPARE(tab.control<QComboBox>("cbDiscount")->count(), 4);
        QCOMPARE(tab.control<QComboBox>("cbCharge")->itemText(3), QStringLiteral("Разрешены все"));
        QCOMPARE(tab.timeControl<QComboBox>("cbModeWinSumTime")->itemText(2),
                 QStringLiteral("Оповещая кассира"));
        // Nothing has been read yet, so the list must not suggest a mode that the device never
        // reported.
        QCOMPARE(tab.control<QComboBox>("cbDiscount")->currentIndex(), -1);
        // One step per setting: 11 to 14 here, and 82, c119 and c120 on the time page. The fault
        // tests at the end rely on the sum, 7.
        QCOMPARE(tab.page->stepCount(), 4);
        QCOMPARE(tab.timePage()->stepCount(), 3);
    }

    void wheelChangesOnlyAFocusedList() {
        RasreshTab tab;
        // Index 1 leaves an item on either side, so a wheel step that got through would be
        // visible.
        tab.w.emulator.setValue(11, 1);
        tab.read();
        QComboBox* combo = tab.control<QComboBox>("cbDiscount");
        // An angle delta of -120 is one notch down, which moves a list to its next item. The event
        // goes straight to the list, whether or not it has focus.
        const auto wheelDown = [combo] {
            QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(combo, &wheel);
        };
        tab.control<QLineEdit>("edtLeftValue")->setFocus();
        wheelDown();
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(!tab.page->modified);
        combo->setFocus();
        wheelDown();
        QCOMPARE(combo->currentIndex(), 2);
        QVERIFY(tab.page->modified);
    }

    void numbersShownInUserFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << QStringLiteral("5");
        QTest::newRow("decimal comma") << 2.5 << QStringLiteral("2,5");
        // Reading shows three decimals although typing accepts only two, as the filter test below
        // shows, so the filter must not cut a value that came from the device.
        QTest::newRow("three decimals kept") << 1.125 << QStringLiteral("1,125");
    }

    void numbersShownInUserFormat() {
        QFETCH(double, value);
        QFETCH(QString, text);
        RasreshTab tab;
        tab.w.emulator.setValue(13, value);
        tab.read();
        QCOMPARE(tab.control<QLineEdit>("edtLeftValue")->text(), text);
        QVERIFY(!tab.page->modified);
        // Shown text is written back unchanged unless the user edits it.
        pickAnother(tab.control<QComboBox>("cbCharge"));
        tab.apply();
        // arg() formats a double with a point in any locale: the field shows 2,5 but the entry
        // sought is "13=2.5". Setting 13 is written although only the charge list was edited,
        // because the page is written as a whole.
        QVERIFY(settingsWritten(tab.w.emulator).contains(QStringLiteral("13=%1").arg(value)));
    }

    void percentFilterRefusesOutOfRangeKeystrokes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("100 accepted") << QStringLiteral("100") << QStringLiteral("100");
        // "100,0" still equals 100 and passes; the final 1 would make 100,01, which is above the
        // limit.
        QTest::newRow("100,01 refused at the last digit")
            << QStringLiteral("100,01") << QStringLiteral("100,0");
        QTest::newRow("150 refused at the 0") << QStringLiteral("150") << QStringLiteral("15");
        QTest::newRow("third decimal refused") << QStringLiteral("9,999") << QStringLiteral("9,99");
    }

    void percentFilterRefusesOutOfRangeKeystrokes() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        RasreshTab tab;
        tab.read();
        QLineEdit* edit = tab.control<QLineEdit>("edtLeftValue");
        edit->setFocus();
        // With the text selected, the first key replaces the value read; otherwise the digits
        // would be added to it.
        edit->selectAll();
        // Keys arrive one at a time, so a refused key leaves the text accepted so far.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), result);
    }

    void clearingTheWholeTextIsRefused() {
        RasreshTab tab;
        tab.w.emulator.setValue(13, 12);
        tab.read();
        QLineEdit* edit = tab.control<QLineEdit>("edtLeftValue");
        edit->setFocus();
        edit->selectAll();
        // Delete would leave the field empty, so the key is refused and both text and selection
        // stay. Typing over a selection still works, because the new character replaces it in one
        // step.
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->selectedText(), QStringLiteral("12"));
        QVERIFY(!tab.page->modified);
    }

    void unknownModeShowsNoSelectionAndIsKept() {
        RasreshTab tab;
        // No list item stands for 7.
        tab.w.emulator.setValue(82, 7);
        tab.read();
        QCOMPARE(tab.timeControl<QComboBox>("cbModeWinSumTime")->currentIndex(), -1);
        // An edit of the page that leaves the mode as it was read.
        toggle(tab.timeControl<DatePicker>("dtpDateSumTime")->checkBox());
        QVERIFY(tab.timePage()->modified);
        tab.applyWithoutEdit();
        QVERIFY(tab.w.errors.isEmpty());
        // With no item selected there is no mode to write, so 82 is missing here, while
        // datesReadAndWritten expects it together with both dates.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), (QStringList{"c119", "c120"}));
        QCOMPARE(tab.w.emulator.value(82), 7.0);
    }

    void datesReadAndWritten() {
        RasreshTab tab;
        tab.w.emulator.setCaption(119, QStringLiteral("29.03.2027"));
        // An empty caption means that no date is set, which the picker shows as an unticked box.
        tab.w.emulator.setCaption(120, QString());
        tab.read();
        QVERIFY(tab.timeControl<DatePicker>("dtpDateSumTime")->isChecked());
        QCOMPARE(tab.timeControl<DatePicker>("dtpDateSumTime")->date(), QDate(2027, 3, 29));
        QVERIFY(!tab.timeControl<DatePicker>("dtpDateWinTime")->isChecked());

        // Changing only the summer date marks only the time page.
        toggle(tab.timeControl<DatePicker>("dtpDateSumTime")->checkBox());
        QVERIFY(tab.timePage()->modified);
        QVERIFY(!tab.page->modified);
        tab.applyWithoutEdit();
        // One changed date writes all three settings of the time page, and none of 11 to 14 from
        // the other page.
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)), (QStringList{"82", "c119", "c120"}));
        // Unticking the box is stored as an empty caption.
        QCOMPARE(tab.w.emulator.caption(119), QString());
        QCOMPARE(tab.w.emulator.caption(120), QString());
    }

    void badDateCaptionIsAConversionError() {
        RasreshTab tab;
        // The text has the right shape, but February has no 31st, so the conversion fails. The
        // error quotes the caption, and the page stays marked as unread.
        tab.w.emulator.setCaption(119, QStringLiteral("31.02.2027"));
        tab.read();
        QCOMPARE(tab.w.errors.size(), 1);
        QVERIFY(tab.w.errors[0].contains(QStringLiteral("31.02.2027")));
        QVERIFY(tab.timePage()->needRead);
    }

    void unsupportedDateIsCleared() {
        RasreshTab tab;
        // This result disables the picker and its label without an error, unlike the -1 used in
        // unreadPageIsNeverWritten, which is reported.
        tab.w.emulator.injectPurposeResult("GetCaption", 120, -3840);
        tab.read();
        QVERIFY(!tab.timeControl<DatePicker>("dtpDateWinTime")->isChecked());
        QVERIFY(!tab.timeControl<DatePicker>("dtpDateWinTime")->isEnabled());
        QVERIFY(!tab.timeControl<QLabel>("lblDateWinTime")->isEnabled());
        QVERIFY(tab.w.errors.isEmpty());
    }
    // A page whose read stopped is not written with what it did not read:
    // it stays disabled, so neither its list nor its dates can be changed,
    // and a change on the other page of the tab writes only that page.
    void unreadPageIsNeverWritten_data() {
        QTest::addColumn<bool>("deviceError");
        QTest::newRow("a date that does not convert") << false;
        QTest::newRow("a device error on the winter date") << true;
    }

    void unreadPageIsNeverWritten() {
        QFETCH(bool, deviceError);
        RasreshTab tab;
        // The summer date is valid in both rows, so the single error expected comes from the
        // winter date.
        tab.w.emulator.setCaption(119, QStringLiteral("29.03.2027"));
        if (deviceError)
            tab.w.emulator.injectPurposeResult("GetCaption", 120, -1);
        else
            tab.w.emulator.setCaption(120, QStringLiteral("31.02.2027"));
        tab.read();
        QCOMPARE(tab.w.errors.size(), 1);
        QVERIFY(tab.timePage()->needRead);
        QVERIFY(!tab.timePage()->isEnabled());
        QVERIFY(!tab.timeControl<QComboBox>("cbModeWinSumTime")->isEnabled());

        // A disabled list ignores the key, so the page must not become modified.
        QTest::keyClick(tab.timeControl<QComboBox>("cbModeWinSumTime"), Qt::Key_Down);
        QVERIFY(!tab.timePage()->modified);
        // This edit gives apply() something to write, so the absence of 82, c119 and c120 below is
        // meaningful.
        pickAnother(tab.control<QComboBox>("cbDiscount"));
        tab.apply();
        QCOMPARE(settingsOf(settingsWritten(tab.w.emulator)),
                 (QStringList{"11", "12", "13", "14"}));
        QCOMPARE(tab.w.emulator.caption(119), QStringLiteral("29.03.2027"));

        // Shown again, the page is read again and can then be edited.
        tab.w.emulator.clearInjections();
        // One row needs the injection removed and the other a valid caption; doing both serves
        // either row.
        tab.w.emulator.setCaption(120, QStringLiteral("25.10.2027"));
        // Leaving the tab and coming back is what triggers the second read.
        tab.w.selectTab(tab.w.form->sheet("TSCommon"));
        tab.w.selectTab(tab.w.form->sheet("TSRasresh"));
        QVERIFY(!tab.timePage()->needRead);
        QVERIFY(tab.timePage()->isEnabled());
    }

    // With no locale set (C.UTF-8 on a fresh machine) the page uses Russian
    // conventions, the language of the user interface.
    void cLocaleUsesRussianConventions() {
        RasreshTab tab;
        // Set before the read, so the values are shown under the C locale, whose own format would
        // give 2.5 with a point.
        QLocale::setDefault(QLocale::c());
        tab.w.emulator.setCaption(119, QStringLiteral("29.03.2026"));
        tab.w.emulator.setCaption(120, QStringLiteral("25.10.2026"));
        tab.w.emulator.setValue(13, 2.5);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.control<QLineEdit>("edtLeftValue")->text(), QStringLiteral("2,5"));
        QCOMPARE(tab.timeControl<DatePicker>("dtpDateSumTime")->date(), QDate(2026, 3, 29));
        // Edits that leave the dates and the discount as they were read.
        QAbstractButton* summerSet = tab.timeControl<DatePicker>("dtpDateSumTime")->checkBox();
        toggle(summerSet);
        // The second toggle restores the tick, but the page has been edited, so its dates are
        // written back and the round trip is tested.
        toggle(summerSet);
        pickAnother(tab.control<QComboBox>("cbCharge"));
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.emulator.caption(119), QStringLiteral("29.03.2026"));
        QCOMPARE(tab.w.emulator.caption(120), QStringLiteral("25.10.2026"));
        // The shown text "2,5" has to convert back to 2.5 when the page is written.
        QCOMPARE(tab.w.emulator.value(13), 2.5);
    }

    void readSurvivesEachDeviceFault() {
        const QList<PassCall> calls = verifyReadSurvivesEachFault(57, "TSRasresh");
        // Four settings of the discount page plus three of the time page; a lower count would mean
        // that some read was never tested with a fault.
        QCOMPARE(calls.size(), 7);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls =
            verifyWriteSurvivesEachFault(57, "TSRasresh", [](WizardFixture& w) {
                // Both pages are edited because an unmodified page is not written, and its calls
                // would then be missing from the seven.
                pickAnother(w.find<QComboBox>("cbDiscount"));
                pickAnother(w.find<QComboBox>("cbModeWinSumTime"));
            });
        QCOMPARE(calls.size(), 7);
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDiscountsTimePages)
#include "tst_discounts_time_pages.moc"

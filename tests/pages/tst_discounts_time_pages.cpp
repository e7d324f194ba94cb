// The tab "Скидки/время": the discount rules page and the summer/winter time page.

#include "pages/Wizard_DiscountsProp.h"
#include "pages/Wizard_WinterSummerTime2_3Prop.h"
#include "platform/ZemDateTimePicker.h"
#include "support/PageFaults.h"
#include "support/WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

namespace {
struct RasreshTab {
    WizardFixture w;
    TfrmWizard_DiscountsProp* discounts;
    TfrmWizard_WinterSummerTime2_3Prop* time;

    RasreshTab()
        : discounts(w.form->findChild<TfrmWizard_DiscountsProp*>())
        , time(w.form->findChild<TfrmWizard_WinterSummerTime2_3Prop*>()) {}
    void read() {
        w.show();
        w.selectTab(w.form->TSRasresh);
    }
    void apply() {
        w.emulator.clearLog();
        w.form->btnApply->click();
    }
};
} // namespace

class TestDiscountsTimePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    void listsAndStepCounts() {
        RasreshTab tab;
        QCOMPARE(tab.discounts->cbDiscount->count(), 4);
        QCOMPARE(tab.discounts->cbCharge->itemText(3), QStringLiteral("Разрешены все"));
        QCOMPARE(tab.time->cbModeWinSumTime->itemText(2), QStringLiteral("Оповещая кассира"));
        QCOMPARE(tab.discounts->cbDiscount->currentIndex(), -1);
        QCOMPARE(tab.discounts->StepCount(), 4);
        QCOMPARE(tab.time->StepCount(), 3);
    }

    void wheelChangesOnlyAFocusedList() {
        RasreshTab tab;
        tab.w.emulator.setValue(11, 1);
        tab.read();
        QComboBox* combo = tab.discounts->cbDiscount;
        const auto wheelDown = [combo] {
            QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(combo, &wheel);
        };
        tab.discounts->edtLeftValue->setFocus();
        wheelDown();
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(!tab.discounts->Modified);
        combo->setFocus();
        wheelDown();
        QCOMPARE(combo->currentIndex(), 2);
        QVERIFY(tab.discounts->Modified);
    }

    void numbersShownInUserFormat_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 5.0 << QStringLiteral("5");
        QTest::newRow("decimal comma") << 2.5 << QStringLiteral("2,5");
        QTest::newRow("three decimals kept") << 1.125 << QStringLiteral("1,125");
    }

    void numbersShownInUserFormat() {
        QFETCH(double, value);
        QFETCH(QString, text);
        RasreshTab tab;
        tab.w.emulator.setValue(13, value);
        tab.read();
        QCOMPARE(tab.discounts->edtLeftValue->text(), text);
        QVERIFY(!tab.discounts->Modified);
        // Shown text is written back unchanged unless the user edits it.
        tab.discounts->ControlChange();
        tab.apply();
        QVERIFY(tab.w.calls().contains(QStringLiteral("put Value=%1").arg(value)));
    }

    void percentFilterRefusesOutOfRangeKeystrokes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("100 accepted") << QStringLiteral("100") << QStringLiteral("100");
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
        QLineEdit* edit = tab.discounts->edtLeftValue;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), result);
    }

    void clearingTheWholeTextIsRefused() {
        RasreshTab tab;
        tab.w.emulator.setValue(13, 12);
        tab.read();
        QLineEdit* edit = tab.discounts->edtLeftValue;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QCOMPARE(edit->selectedText(), QStringLiteral("12"));
        QVERIFY(!tab.discounts->Modified);
    }

    void unknownModeShowsNoSelectionAndIsKept() {
        RasreshTab tab;
        tab.w.emulator.setValue(82, 7);
        tab.read();
        QCOMPARE(tab.time->cbModeWinSumTime->currentIndex(), -1);
        tab.time->ControlChange();
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.purposes("ValuePurpose"), QList<int>{});
        QCOMPARE(tab.w.emulator.value(82), 7.0);
    }

    void datesReadAndWritten() {
        RasreshTab tab;
        tab.w.emulator.setCaption(119, QStringLiteral("29.03.2027"));
        tab.w.emulator.setCaption(120, QString());
        tab.read();
        QVERIFY(tab.time->dtpDateSumTime->isChecked());
        QCOMPARE(tab.time->dtpDateSumTime->date(), QDate(2027, 3, 29));
        QVERIFY(!tab.time->dtpDateWinTime->isChecked());

        // Changing only the summer date marks only the time page.
        tab.time->dtpDateSumTime->checkBox()->click();
        QVERIFY(tab.time->Modified);
        QVERIFY(!tab.discounts->Modified);
        tab.apply();
        QCOMPARE(tab.w.purposes("ValuePurpose"), QList<int>{82});
        QCOMPARE(tab.w.emulator.caption(119), QString());
        QCOMPARE(tab.w.emulator.caption(120), QString());
    }

    void badDateCaptionIsAConversionError() {
        RasreshTab tab;
        tab.w.emulator.setCaption(119, QStringLiteral("31.02.2027"));
        tab.read();
        QCOMPARE(tab.w.errors.size(), 1);
        QVERIFY(tab.w.errors[0].contains(QStringLiteral("31.02.2027")));
        QVERIFY(tab.time->NeedRead);
    }

    void unsupportedDateIsCleared() {
        RasreshTab tab;
        tab.w.emulator.injectPurposeResult("GetCaption", 120, -3840);
        tab.read();
        QVERIFY(!tab.time->dtpDateWinTime->isChecked());
        QVERIFY(!tab.time->dtpDateWinTime->isEnabled());
        QVERIFY(!tab.time->lblDateWinTime->isEnabled());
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
        tab.w.emulator.setCaption(119, QStringLiteral("29.03.2027"));
        if (deviceError)
            tab.w.emulator.injectPurposeResult("GetCaption", 120, -1);
        else
            tab.w.emulator.setCaption(120, QStringLiteral("31.02.2027"));
        tab.read();
        QCOMPARE(tab.w.errors.size(), 1);
        QVERIFY(tab.time->NeedRead);
        QVERIFY(!tab.time->isEnabled());
        QVERIFY(!tab.time->cbModeWinSumTime->isEnabled());

        QTest::keyClick(tab.time->cbModeWinSumTime, Qt::Key_Down);
        QVERIFY(!tab.time->Modified);
        tab.discounts->cbDiscount->setCurrentIndex(2);
        tab.apply();
        QCOMPARE(tab.w.purposes("CaptionPurpose"), QList<int>{});
        QCOMPARE(tab.w.purposes("ValuePurpose"), (QList<int>{11, 12, 13, 14}));
        QCOMPARE(tab.w.emulator.caption(119), QStringLiteral("29.03.2027"));

        // Shown again, the page is read again and can then be edited.
        tab.w.emulator.clearInjections();
        tab.w.emulator.setCaption(120, QStringLiteral("25.10.2027"));
        tab.w.selectTab(tab.w.form->TSCommon);
        tab.w.selectTab(tab.w.form->TSRasresh);
        QVERIFY(!tab.time->NeedRead);
        QVERIFY(tab.time->isEnabled());
    }

    // With no locale set (C.UTF-8 on a fresh machine) the page uses Russian
    // conventions, the language of the user interface.
    void cLocaleUsesRussianConventions() {
        RasreshTab tab;
        QLocale::setDefault(QLocale::c());
        tab.w.emulator.setCaption(119, QStringLiteral("29.03.2026"));
        tab.w.emulator.setCaption(120, QStringLiteral("25.10.2026"));
        tab.w.emulator.setValue(13, 2.5);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.discounts->edtLeftValue->text(), QStringLiteral("2,5"));
        QCOMPARE(tab.time->dtpDateSumTime->date(), QDate(2026, 3, 29));
        tab.time->ControlChange();
        tab.discounts->ControlChange();
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.emulator.caption(119), QStringLiteral("29.03.2026"));
        QCOMPARE(tab.w.emulator.caption(120), QStringLiteral("25.10.2026"));
        QCOMPARE(tab.w.emulator.value(13), 2.5);
    }

    void readSurvivesEachDeviceFault() {
        const QList<PassCall> calls = verifyReadSurvivesEachFault(57, "TSRasresh");
        QCOMPARE(calls.size(), 7);
    }

    void writeSurvivesEachDeviceFault() {
        const QList<PassCall> calls =
            verifyWriteSurvivesEachFault(57, "TSRasresh", [](WizardFixture& w) {
                auto* discounts = w.form->findChild<TfrmWizard_DiscountsProp*>();
                auto* time = w.form->findChild<TfrmWizard_WinterSummerTime2_3Prop*>();
                discounts->cbDiscount->setCurrentIndex(1);
                time->cbModeWinSumTime->setCurrentIndex(2);
            });
        QCOMPARE(calls.size(), 7);
    }
};

QTEST_MAIN(TestDiscountsTimePages)
#include "tst_discounts_time_pages.moc"

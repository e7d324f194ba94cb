// The main window and the page framework against the emulated register.

#include "framework/WizardRegistry.h"
#include "pages/DiscountRulesPage.h"
#include "pages/SummerTimePage.h"
#include "platform/DatePicker.h"
#include "platform/MultiRowTabWidget.h"
#include "support/DriverLog.h"
#include "support/WizardFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace ecr;

namespace {
// The tests inject these two results because the window treats them differently: a read answered
// with NotSupported greys its setting out without an error, while DeviceFault ends up in the
// fixture's errors.
constexpr int NotSupported = -3840;
constexpr int DeviceFault = -3838;

// Changes the list by a key press, as a user would, so that the page learns of it by its usual
// route. The key is chosen so that the index can move: in a list of three at index 2, 3 < 3 is
// false and Up is pressed. The page must have been made already, since the list is looked up by
// name.
void userChangesDiscountRule(WizardFixture& w) {
    auto* combo = w.find<QComboBox>("cbDiscount");
    combo->setFocus();
    QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
}

// Found by type among the form's children, so the result is null until the tab holding the page
// has had its pages made.
DiscountRulesPage* discountPage(WizardFixture& w) {
    return w.form->findChild<DiscountRulesPage*>();
}

SummerTimePage* timePage(WizardFixture& w) {
    return w.form->findChild<SummerTimePage*>();
}

// The focus widget by name; the parts of a date picker by the picker's.
QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("none");
    // A picker is not the focus widget itself; its check box or its date editor is, so the parent
    // is what gets tested. A focus widget without a parent is fine here, as qobject_cast of null
    // gives null.
    if (auto* picker = qobject_cast<const DatePicker*>(focus->parentWidget()))
        return picker->objectName() +
               (focus == picker->checkBox() ? QStringLiteral(".check") : QStringLiteral(".date"));
    return focus->objectName();
}

// The focus widgets that Tab (or Shift+Tab) reaches, starting from the one
// that has the focus, until it comes back there.
QStringList focusTour(bool forward) {
    const QString start = focusName();
    QStringList tour;
    // The bound ends the tour if the focus never returns to the start; the list then holds 40
    // names and the comparison fails instead of hanging. The starting name itself is not part of
    // the result.
    for (int i = 0; i < 40; ++i) {
        // The focus widget is asked for anew each time, because every key press may have moved it.
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab);
        if (focusName() == start)
            break;
        tour << focusName();
    }
    return tour;
}

// The names come in the order of Pages(), not in the order the pages were made.
QStringList pageNames(const WizardFixture& w) {
    QStringList names;
    for (const SettingsPage* page : w.form->Pages())
        names << page->objectName();
    return names;
}

// A sheet counts as read when no page on it still has needRead set. That is also true of a sheet
// whose pages have not been made, so a caller who cares must make sure they exist.
bool tabRead(const WizardWindow& form, const QWidget* sheet) {
    return std::none_of(form.Pages().begin(), form.Pages().end(), [sheet](const SettingsPage* p) {
        return p->needRead && isOnPage(p, sheet);
    });
}

bool tabRead(const WizardFixture& w, const QWidget* sheet) {
    return tabRead(*w.form, sheet);
}

// Records, for each painting of a tab sheet, whether its pages had been read.
class SheetPaints : public QObject {
public:
    SheetPaints(const WizardWindow& form, QWidget* sheet)
        : form(form)
        , sheet(sheet) {
        // Only events of the sheet itself are wanted; the pages on it are its children and get
        // paint events of their own.
        sheet->installEventFilter(this);
    }
    SheetPaints(const WizardFixture& w, QWidget* sheet)
        : SheetPaints(*w.form, sheet) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter runs before the watched widget handles the event, so what is recorded is the
        // state of the pages just before the sheet is drawn.
        if (watched == sheet && event->type() == QEvent::Paint)
            readWhenPainted << tabRead(form, sheet);
        // False lets the event go on to the sheet; true would swallow the painting that is being
        // observed.
        return false;
    }
    // One entry for each paint event, in order. An empty list means no painting yet, so tests
    // check for that before looking for a false.
    QList<bool> readWhenPainted;

private:
    // Held by reference and read at each painting, so the form has to outlive this object.
    const WizardWindow& form;
    QWidget* sheet;
};

// Counts the progress windows shown.
class ProgressWindowsShown : public QObject {
public:
    // The filter sits on the application because the progress window is made inside the form's
    // code, and a test has no pointer to it in advance.
    ProgressWindowsShown() { qApp->installEventFilter(this); }
    ~ProgressWindowsShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Matched by object name, so no header of that window is needed. Showing the same window
        // again counts again.
        if (event->type() == QEvent::Show && watched->objectName() == "ZemProgressForm")
            ++count;
        return false;
    }
    int count = 0;
};
} // namespace

// Qt Test calls the private slots one by one, and a slot ending in _data fills the table for the
// slot of the same name without the ending. Most tests build a WizardFixture, act on its form as a
// user would, then compare the emulator's log, the fixture's errors and the state of the widgets.
class TestWizardWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. The window stores its active tab in the
    // settings, so without this a test that leaves another tab open would change where the next
    // window starts.
    void init() { clearWizardRegistry(); }

    // Only the tab shown has its pages; a tab's pages are made as it is first
    // shown, and every pass takes them in the order of the page list.
    void pagesAreMadeAsTheirTabIsFirstShown() {
        // The first window for a model and screen makes every page to
        // measure them; the windows after it do not.
        { const WizardFixture first(57, false, WizardFixture::Pages::MadeByTheWindow); }
        WizardFixture w(57, false, WizardFixture::Pages::MadeByTheWindow);
        // With nothing stored the window opens on the payment tab, so that tab's page is the only
        // one made at this point.
        QCOMPARE(w.form->pagesInfo->currentWidget(), w.form->sheet("TSPayment"));
        QCOMPARE(pageNames(w), QStringList{"frmWizard_PaymentsProp"});
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        // The two new pages come before the payment page although they were made after it, which
        // shows that the list order is kept and not the order of making.
        QCOMPARE(pageNames(w),
                 (QStringList{"frmWizard_DiscountsProp", "frmWizard_WinterSummerTime2_3Prop",
                              "frmWizard_PaymentsProp"}));
        QVERIFY(tabRead(w, w.form->sheet("TSRasresh")));
        // Cleared so that the log holds only what going back to the first tab causes, which must
        // be nothing.
        w.emulator.clearLog();
        w.selectTab(w.form->sheet("TSPayment")); // made and read already
        QCOMPARE(pageNames(w).size(), 3);
        QVERIFY(w.emulator.logLines().isEmpty());
        // The list is on a tab that is not shown now; its page must be noted as changed all the
        // same.
        userChangesDiscountRule(w);
        w.form->btnApply->click();
        // Only the four settings of the discount page are written. The summer time page on the
        // same tab was not touched, so 82, c119 and c120 stay out.
        QCOMPARE(settingsOf(settingsWritten(w.emulator)), (QStringList{"11", "12", "13", "14"}));
        QVERIFY(w.errors.isEmpty());
    }

    // The first painting of the tab shown is of its pages read.
    void shownTabIsPaintedOnlyOnceRead() {
        WizardFixture w(57, false, WizardFixture::Pages::MadeByTheWindow);
        // Installed before show(), otherwise the first painting, the one in question, would go
        // unrecorded.
        const SheetPaints paints(w, w.form->sheet("TSPayment"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // Without a painting the next check would pass for an empty list and prove nothing.
        QTRY_VERIFY(!paints.readWhenPainted.isEmpty());
        QVERIFY2(!paints.readWhenPainted.contains(false), "painted before its read");
    }

    // A read long enough for the progress window to come up lets the event
    // loop run meanwhile; the tab selected is painted only once it is read
    // even so, and a read that needs no window shows no window.
    void slowReadShowsItsTabOnlyOnceRead() {
        ecremu::Options options;
        options.model = 57;
        // Slows the driver enough for the progress window: the seven calls of the second tab take
        // about 7 x 75 = 525 ms.
        options.latencyMs = 75;
        // Declared before the form so that it is destroyed after it, as the form works with the
        // driver obtained from here.
        ecremu::Emulator emulator(options);
        WizardWindow form;
        form.prepare(false, EcrDriver(emulator.dispatch()));
        const ProgressWindowsShown progress;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The first tab has to be read completely before the count is taken, or its progress
        // window could be counted with the second tab's. The long limit allows for the slowed
        // driver.
        QTRY_VERIFY_WITH_TIMEOUT(tabRead(form, form.sheet("TSPayment")), 20000);
        // Whether the first read needed a progress window does not matter here; only the increase
        // from this value is checked.
        const int shownForFirstTab = progress.count;
        const SheetPaints paints(form, form.sheet("TSRasresh"));
        form.pagesInfo->setCurrentWidget(form.sheet("TSRasresh")); // seven calls
        QTRY_VERIFY(!paints.readWhenPainted.isEmpty());
        QVERIFY2(!paints.readWhenPainted.contains(false), "painted before its read");
        // Exactly one more: the whole tab is read under a single progress window, not one for each
        // page or call.
        QCOMPARE(progress.count, shownForFirstTab + 1);
        QVERIFY(form.sheet("TSRasresh")->isVisible());
    }

    // The buttons stay where they are from tab to tab: the pages take one
    // area, as high as the tallest page within the screen, the same for
    // every window, however many of its pages it has made.
    void oneWindowSizeForEveryTab() {
        WizardFixture w(57, false, WizardFixture::Pages::MadeByTheWindow);
        w.show();
        // Taken after show(), when the layout has settled; every later tab is held against these
        // two values.
        const QSize size = w.form->size();
        const QPoint okPlace = w.form->btnOK->pos();
        for (int i = 0; i < w.form->pagesInfo->count(); ++i) {
            // A hidden tab cannot be chosen by a user. Model 57 has one, the tab of taxes by
            // department.
            if (!w.form->pagesInfo->isTabVisible(i))
                continue;
            w.selectTab(w.form->pagesInfo->widget(i));
            // Lets a pending layout change take effect, so that a window that grows late is caught
            // as well.
            QCoreApplication::processEvents();
            const QString tab = w.form->pagesInfo->tabText(i);
            QVERIFY2(w.form->size() == size, qPrintable(tab));
            QVERIFY2(w.form->btnOK->pos() == okPlace, qPrintable(tab));
            // The hint is compared too, since pages made along the way could raise it while the
            // window still keeps its old size.
            QVERIFY2(w.form->sizeHint() == size, qPrintable(tab));
        }
        QVERIFY(size.height() <= w.form->screen()->availableSize().height());
        WizardFixture allMade;
        allMade.show();
        QCOMPARE(allMade.form->size(), size);
    }

    // The order is also a storage format: the active tab is remembered as a number, 2 for
    // TSRasresh, so moving a tab would make a stored number open a different one.
    void tabsInOrder() {
        WizardFixture w;
        const QStringList names = {
            "TSCommon",   "TSDevices",   "TSRasresh",           "TSPasswords",
            "TSClishe",   "TSTaxes",     "TSTaxesByDepartment", "TSDepartments",
            "TSPrintRec", "TSPrint",     "TSPrintParams",       "TSPrintSpeed",
            "TSFont",     "tsRetractor", "TSDiscount",          "TSPayment",
            "tsGSM",      "TSOFD"};
        QCOMPARE(w.form->pagesInfo->count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(w.form->pagesInfo->widget(i)->objectName(), names[i]);
        QCOMPARE(w.form->pagesInfo->tabText(2), QStringLiteral("Скидки/время"));
        QCOMPARE(w.form->pagesInfo->currentWidget(), w.form->sheet("TSPayment"));
        // Nothing has been edited yet, so there is nothing to apply.
        QVERIFY(!w.form->btnApply->isEnabled());
    }

    // A dialog border: the size is fixed, never below the designed client
    // area, and holds the tabs in three rows and every button whole, under
    // the dialog font whatever its size.
    void fixedDialogSizeFitsTabsAndButtons_data() {
        QTest::addColumn<int>("pointSize");
        // Zero means that the application font is left as it is.
        QTest::newRow("default font") << 0;
        QTest::newRow("large font") << 14;
    }

    void fixedDialogSizeFitsTabsAndButtons() {
        QFETCH(int, pointSize);
        // Kept in order to be put back at the end, because the font belongs to the whole
        // application and later tests measure with it. The fixture lives in an inner block and is
        // gone before that happens.
        const QFont applicationFont = QApplication::font();
        if (pointSize > 0) {
            QFont large = applicationFont;
            large.setPointSize(pointSize);
            QApplication::setFont(large);
        }
        {
            WizardFixture w;
            w.show();
            // Equal minimum and maximum sizes are what makes the dialog fixed.
            QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
            QCOMPARE(w.form->size(), w.form->minimumSize());
            QVERIFY(w.form->width() >= 471 && w.form->height() >= 452);
            auto* tabs = static_cast<MultiRowTabWidget*>(w.form->pagesInfo);
            QVERIFY2(tabs->rowCount() <= 3, qPrintable(QString::number(tabs->rowCount())));
            for (QPushButton* button : {w.form->btnExport, w.form->btnImport, w.form->btnTest,
                                        w.form->btnOK, w.form->btnCancel, w.form->btnApply}) {
                // The button's corner is mapped to the form because pos() is relative to the
                // button's own parent, which need not be the form.
                const QRect place(button->mapTo(w.form.get(), QPoint(0, 0)), button->size());
                QVERIFY2(w.form->rect().contains(place), qPrintable(button->objectName()));
                // Lying inside the window is not enough: a button squeezed below its hint would
                // have its caption cut off.
                QVERIFY2(button->width() >= button->sizeHint().width(),
                         qPrintable(button->objectName()));
            }
            // The pages fit too.
            w.selectTab(w.form->sheet("TSRasresh"));
            QVERIFY(w.form->sheet("TSRasresh")->height() >=
                    w.form->sheet("TSRasresh")->minimumSizeHint().height());
            QVERIFY(w.form->sheet("TSRasresh")->width() >=
                    w.form->sheet("TSRasresh")->minimumSizeHint().width());
        }
        QApplication::setFont(applicationFont);
    }

    // From the tab bar Tab enters the page shown, then goes to the buttons;
    // a date picker is one stop for its check box and one for its date.
    void keyboardOrderFromTheTabBar_data() {
        QTest::addColumn<bool>("datesSet");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("no dates set")
            << false << QStringList{"dtpDateSumTime.check", "dtpDateWinTime.check"};
        QTest::newRow("dates set") << true
                                   << QStringList{"dtpDateSumTime.check", "dtpDateSumTime.date",
                                                  "dtpDateWinTime.check", "dtpDateWinTime.date"};
    }

    // Walks the whole focus chain from the tab bar, forwards and then backwards, for pickers with
    // and without a date.
    void keyboardOrderFromTheTabBar() {
        QFETCH(bool, datesSet);
        QFETCH(QStringList, dates);
        WizardFixture w;
        w.show();
        // Without an active window QApplication::focusWidget() is null and the key presses would
        // have no target.
        QApplication::setActiveWindow(w.form.get());
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.selectTab(w.form->sheet("TSRasresh"));
        // Decides the number of stops: an unchecked picker offers only its check box, a checked
        // one also its date.
        w.find<DatePicker>("dtpDateSumTime")->setChecked(datesSet);
        w.find<DatePicker>("dtpDateWinTime")->setChecked(datesSet);
        w.form->pagesInfo->tabBar()->setFocus();

        // The tab bar is missing here because focusTour leaves out its starting point, and
        // btnApply because it is disabled while nothing has been edited.
        const QStringList expected =
            QStringList{"cbDiscount", "edtLeftValue", "cbCharge", "edtRightValue",
                        "cbModeWinSumTime"} +
            dates + QStringList{"btnExport", "btnImport", "btnTest", "btnOK", "btnCancel"};
        QCOMPARE(focusTour(true), expected);
        // The first tour ends back on the tab bar, so the second starts from the same place and
        // must give the exact reverse.
        QStringList backwards = expected;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(focusTour(false), backwards);
    }

    // A page that scrolls is no Tab stop of its own: the first Tab from the
    // tab bar reaches the page's first field.
    void firstTabReachesThePagesFirstField_data() {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("first");
        QTest::newRow("Основные") << "TSCommon"
                                  << "lveECRNumber";
        QTest::newRow("Печать чека") << "TSPrintRec"
                                     << "cbPrintCashierName";
        QTest::newRow("Печать") << "TSPrint"
                                << "cbPrintDocOpenSession";
        QTest::newRow("Настройки GSM/Wi-Fi") << "tsGSM"
                                             << "edConfig";
    }

    // Uses pages that scroll, where the scroll area itself could take the focus and cost the user
    // an extra Tab.
    void firstTabReachesThePagesFirstField() {
        QFETCH(QString, sheet);
        QFETCH(QString, first);
        WizardFixture w;
        w.show();
        QApplication::setActiveWindow(w.form.get());
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.selectTab(w.form->pagesInfo->findChild<QWidget*>(sheet));
        w.form->pagesInfo->tabBar()->setFocus();
        // Exactly one key press, so that anything standing between the tab bar and the first field
        // shows up as the wrong name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusName(), first);
    }

    // Digits typed into a date from its day on fill the day, the month and
    // the year in turn, also where a date between would not exist.
    void dateTypedWholeFillsEverySection_data() {
        QTest::addColumn<QDate>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("29032027") << QDate(2026, 12, 28) << "29032027" << QDate(2027, 3, 29);
        QTest::newRow("01102026") << QDate(2026, 5, 15) << "01102026" << QDate(2026, 10, 1);
        QTest::newRow("31.12.2030 with separators")
            << QDate(2026, 2, 1) << "31.12.2030" << QDate(2030, 12, 31);
        // The date on the way does not exist: after 29 and 02 the year is still 2026, which has no
        // 29 February. Only 2028 makes it valid.
        QTest::newRow("29 February of a leap year")
            << QDate(2026, 1, 31) << "29022028" << QDate(2028, 2, 29);
        // Here the separator ends a section before it has two digits: 1 and a point give the day,
        // 5 and a point the month.
        QTest::newRow("1.5.2027, sections typed short")
            << QDate(2026, 12, 28) << "1.5.2027" << QDate(2027, 5, 1);
        // Typing 31 over 10.04.2026 asks for 31 April, so the day has to be kept until 05 arrives
        // as the month.
        QTest::newRow("31 over a short month")
            << QDate(2026, 4, 10) << "31052026" << QDate(2026, 5, 31);
    }

    void dateTypedWholeFillsEverySection() {
        QFETCH(QDate, shown);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        WizardFixture w;
        w.show();
        QApplication::setActiveWindow(w.form.get());
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        w.selectTab(w.form->sheet("TSRasresh"));
        DatePicker* picker = w.find<DatePicker>("dtpDateSumTime");
        picker->setChecked(true);
        // Set after the picker is checked, so that typing starts from the date of the data row.
        picker->setDate(shown);
        QDateEdit* edit = picker->dateEdit();
        // A click in the day, between its two digits.
        const QFontMetrics metrics(edit->font());
        // The click lands about one digit into the text, which puts the cursor inside the day.
        // Typing must still replace the day from its first digit.
        QTest::mouseClick(
            edit->findChild<QLineEdit*>(), Qt::LeftButton, {},
            QPoint(4 + metrics.horizontalAdvance(QLatin1Char('2')), edit->height() / 2));
        // Sent to whichever widget the click gave the focus, as real keys would be.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QCOMPARE(picker->date(), expected);
    }

    void departmentTaxTabDependsOnModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("visible");
        QTest::newRow("57 keeps taxes per department") << 57 << false;
        // 313 is 256 + 57, so its low eight bits are those of model 57, and the tab is expected to
        // be hidden for it as well.
        QTest::newRow("313 has the low bits of 57") << 313 << false;
        QTest::newRow("56 shows the tab") << 56 << true;
    }

    void departmentTaxTabDependsOnModel() {
        QFETCH(int, model);
        QFETCH(bool, visible);
        WizardFixture w(model);
        QCOMPARE(w.form->pagesInfo->isTabVisible(6), visible);
        // The tab is hidden, not removed. The tabs after it keep their numbers on every model
        // tested, and so does the stored active tab.
        QCOMPARE(w.form->pagesInfo->indexOf(w.form->sheet("TSTaxesByDepartment")), 6);
    }

    void activeTabIsRemembered() {
        {
            // The inner block destroys the window before the settings are looked at, so the number
            // must have been stored by then.
            WizardFixture w;
            w.form->pagesInfo->setCurrentWidget(w.form->sheet("TSRasresh"));
        }
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Zelan", "5.0");
        QCOMPARE(settings.value("ECRs/Kesta/WizardForm/pagesInfo_ActivePage").toInt(), 2);
        WizardFixture again;
        QCOMPARE(again.form->pagesInfo->currentWidget(), again.form->sheet("TSRasresh"));
    }

    // Differs from a start with no settings at all, where TSPayment opens: once the key exists but
    // holds no tab number, the first tab is taken.
    void keyWithoutValueOpensFirstTab() {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Zelan", "5.0");
        settings.setValue("ECRs/Kesta/WizardForm/Other", 1);
        // Writes the value out now, before the window reads the settings through an object of its
        // own.
        settings.sync();
        WizardFixture w;
        QCOMPARE(w.form->pagesInfo->currentIndex(), 0);
    }

    void invalidatedPagesAreReadAgain() {
        WizardFixture w;
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        userChangesDiscountRule(w);
        // Changes the register behind the window's back, so a fresh read can be told from a value
        // kept by the page.
        w.emulator.setValue(13, 7);
        w.emulator.clearLog();
        w.form->invalidatePages(true);
        // Only the seven settings of the tab shown are read at once. The payment page had been
        // read too, but nothing of it appears here.
        QCOMPARE(settingsRead(w.emulator),
                 (QStringList{"11", "12", "13", "14", "82", "c119", "c120"}));
        // The user's unsaved edit is dropped, as the page now shows what the register holds.
        QVERIFY(!discountPage(w)->modified);
        QCOMPARE(w.find<QLineEdit>("edtLeftValue")->text(), QStringLiteral("7"));
    }

    void applyWithNothingChangedCallsNothing() {
        WizardFixture w;
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        w.emulator.clearLog();
        // Both ways of applying are tried, the direct call and OK. Neither may reach the driver,
        // and OK must still close the dialog as accepted.
        w.form->applyChanges();
        w.form->btnOK->click();
        QVERIFY(driverCalls(w.emulator).isEmpty());
        QCOMPARE(w.form->result(), int(QDialog::Accepted));
    }

    void applyWritesEveryChangedPageThenResetsMode() {
        WizardFixture w;
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        userChangesDiscountRule(w);
        auto* summer = w.find<DatePicker>("dtpDateSumTime");
        summer->setChecked(true);
        // Setting the check box from code does not report an edit, so the signal that marks the
        // page is sent by hand.
        Q_EMIT summer->changed();
        w.selectTab(w.form->sheet("TSCommon")); // changed pages are written from any tab
        w.emulator.clearLog();
        w.form->btnApply->click();
        QCOMPARE(settingsOf(settingsWritten(w.emulator)),
                 (QStringList{"11", "12", "13", "14", "82", "c119", "c120"}));
        // After the last write the mode is reset, and then Mode and CaptionTable get their usual
        // values back. The number after a call is its result, the number after a put is the value.
        QCOMPARE(driverCalls(w.emulator, {"call ResetMode", "put Mode", "put CaptionTable"}),
                 (QStringList{"call ResetMode=0", "put Mode=4", "put CaptionTable=0"}));
        QVERIFY(!w.form->btnApply->isEnabled());
        // Export and import are blocked while changes are waiting and must come back once these
        // are written.
        QVERIFY(w.form->btnExport->isEnabled() && w.form->btnImport->isEnabled());
        QVERIFY(w.errors.isEmpty());
    }

    void writeErrorKeepsUnwrittenPagesModified() {
        WizardFixture w;
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        userChangesDiscountRule(w);
        // Marks the second page directly; its content does not matter, only that it is waiting
        // when the first page fails.
        timePage(w)->markModified();
        // Setting 12 is the second of the discount page's four, so the failure comes when the page
        // is already partly written.
        w.emulator.injectPurposeResult("SetValue", 12, DeviceFault);
        w.emulator.clearLog();
        w.form->btnOK->click();
        QCOMPARE(w.errors.size(), 1);
        // The page that failed halfway stays modified as a whole, so a later Apply writes all of
        // it again, and the page after it still waits its turn.
        QVERIFY(discountPage(w)->modified && timePage(w)->modified);
        QVERIFY(driverCalls(w.emulator, {"call ResetMode"}).isEmpty());
        QVERIFY(w.form->btnApply->isEnabled());
        QVERIFY(!w.form->btnExport->isEnabled());
        // OK must not close the dialog after a failure, and the window has to be usable again so
        // that the user can retry.
        QVERIFY(w.form->isVisible() && w.form->isEnabled());
    }

    void unsupportedSettingIsGreyedOut() {
        WizardFixture w;
        // Injected before show(), ahead of the read that has to meet it.
        w.emulator.injectPurposeResult("GetValue", 14, NotSupported);
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        QVERIFY(w.errors.isEmpty());
        QVERIFY(!w.find<QLineEdit>("edtRightValue")->isEnabled());
        QVERIFY(!w.find<QWidget>("lblRightValue")->isEnabled());
        // The field shows a plain 0, and its neighbour stays usable: one missing setting does not
        // spoil the rest of the page.
        QCOMPARE(w.find<QLineEdit>("edtRightValue")->text(), QStringLiteral("0"));
        QVERIFY(w.find<QLineEdit>("edtLeftValue")->isEnabled());
    }

    void printHeader() {
        WizardFixture w;
        w.show();
        w.form->btnPrintClishe->click();
        QVERIFY(w.errors.isEmpty());
        // The first click proved that printing works without an error, so the single error counted
        // below belongs to this failure.
        w.emulator.injectResult("PrintHeader", DeviceFault);
        w.form->btnPrintClishe->click();
        QCOMPARE(w.errors.size(), 1);
    }

    void printTrailerRestoresModeEvenWhenPrintingFails() {
        WizardFixture w;
        w.show();
        w.emulator.injectResult("PrintFooter", DeviceFault);
        w.form->btnPrintAdvertising->click();
        // Mode 2 is entered for printing and mode 4 is restored afterwards, although the call
        // between them failed.
        QCOMPARE(driverCalls(w.emulator, {"put Mode", "call SetMode", "call PrintFooter"}),
                 (QStringList{"put Mode=2", "call SetMode=0",
                              QStringLiteral("call PrintFooter=%1").arg(DeviceFault), "put Mode=4",
                              "call SetMode=0"}));
        QCOMPARE(w.errors.size(), 1);
        // Restoring the mode succeeds after the failure. The message has to describe the failed
        // printing and not the text for no errors that a later success would give.
        QVERIFY(w.errors[0] != QStringLiteral("Ошибок нет"));
    }

    void printTrailerStopsWhenModeIsRefused() {
        WizardFixture w;
        w.show();
        w.emulator.injectResult("SetMode", DeviceFault);
        w.form->btnPrintAdvertising->click();
        // A refused mode ends the action at once: nothing is printed, and no second put Mode
        // follows, since the mode was not entered.
        QCOMPARE(driverCalls(w.emulator, {"put Mode", "call PrintFooter"}),
                 QStringList{"put Mode=2"});
        QCOMPARE(w.errors.size(), 1);
    }

    void setEnabledExceptKeepsPanelsAndExceptions() {
        QWidget window;
        auto* panel = new QWidget(&window);
        auto* kept = new QPushButton(panel);
        auto* other = new QPushButton(panel);
        auto* box = new QGroupBox(&window);
        auto* inBox = new QLineEdit(box);
        // A disabled parent disables its children in Qt, so panel and box have to stay enabled for
        // the kept button to work. The function therefore disables the controls inside them one by
        // one.
        setEnabledExcept(&window, {kept}, false);
        QVERIFY(panel->isEnabled() && kept->isEnabled() && box->isEnabled());
        QVERIFY(!other->isEnabled() && !inBox->isEnabled());
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestWizardWindow)
#include "tst_wizard_window.moc"

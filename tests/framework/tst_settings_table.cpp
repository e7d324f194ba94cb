// The declared settings table, the catalogue, the guarded slots and the one
// number format, on a test-only page against the emulator.

#include "EcrEmulator.h"
#include "controls/IntNumberEdit.h"
#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "framework/ControlHelpers.h"
#include "framework/ProgressWindow.h"
#include "platform/DatePicker.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"
#include "support/DriverLog.h"
#include "support/TestPage.h"
#include "support/TestSupport.h"
#include "window/SettingsCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ecr;

namespace {

// Unlike the other members, the window is made in the constructor's body, after the registers are
// filled, so its first read finds these values.
struct Fixture {
    RussianLocale locale;
    ecremu::Emulator emulator;
    std::unique_ptr<TestWizardWindow> window;
    QStringList errors;

    Fixture() {
        // The hook is set before the window exists, so an error during its construction is
        // collected too.
        setErrorDisplayHook([this](const QString& message) { errors << message; });
        emulator.setValue(11, 2);
        emulator.setValue(256, 3);
        emulator.setValue(215, 1);
        emulator.setValue(271, 0);
        emulator.setValue(258, 2 | 4); // bits 1 and 2
        emulator.setValue(0, 42);
        emulator.setValue(13, 12.5);
        emulator.setCaption(121, QStringLiteral("1234"));
        emulator.setCaption(119, QStringLiteral("29.03.2027"));
        emulator.setCaption(89, QStringLiteral("Иванов\tИ."));
        window = std::make_unique<TestWizardWindow>(EcrDriver(emulator.dispatch()));
    }
    // The window must go before the hook is cleared, and the hook before the error list it writes
    // to is destroyed.
    ~Fixture() {
        window.reset();
        setErrorDisplayHook({});
    }
    TestPage* page() const { return window->page; }
    void read() {
        window->show();
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    // Returns what one press of Apply sends, in order: "11=2" for a value, "c121=1234" for a
    // caption. Clearing the log first keeps out earlier traffic.
    QStringList writes() {
        emulator.clearLog();
        window->btnApply->click();
        return settingsWritten(emulator);
    }
};

} // namespace

class TestSettingsTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readShowsTheRegisterWithoutMarkingThePage() {
        Fixture f;
        f.read();
        TestPage* p = f.page();
        QVERIFY(f.errors.isEmpty());
        QVERIFY(!p->needRead && p->isEnabled() && !p->modified);
        // Register 11 holds the index itself, while 256 holds 3, a value that the next list looks
        // up among its items.
        QCOMPARE(p->cbIndex->currentIndex(), 2);
        QCOMPARE(p->cbValues->currentText(), QStringLiteral("Всегда"));
        QVERIFY(p->chkPlain->isChecked());
        // Register 271 holds 0, and the inverted box shows that as checked.
        QVERIFY(p->chkInverted->isChecked());
        // The register holds 6, binary 110: bit 0 is clear and bit 2 is set.
        QVERIFY(!p->chkBit0->isChecked());
        QVERIFY(p->chkBit2->isChecked());
        QCOMPARE(p->lveNumber->Value(), 42);
        QCOMPARE(p->edtText->text(), QStringLiteral("12,5"));
        QCOMPARE(p->edtCaption->text(), QStringLiteral("1234"));
        QCOMPARE(p->edtCaption->maxLength(), 4);
        QCOMPARE(p->dtpDate->date(), QDate(2027, 3, 29));
        // A tab in the stored name is shown as a » sign in the cell.
        QCOMPARE(p->SGNames->cell(1, 1), QStringLiteral("Иванов\u00BBИ."));
        QCOMPARE(p->SGNames->gridRowCount(), 31);
        // The settings 11, 256, 215, 271, 258, 0, 13, 121 and 119 make up the nine, and the names
        // in the grid the other 30.
        QCOMPARE(p->stepCount(), 9 + 30);
    }

    void writeSendsWhatWasReadOrChanged() {
        Fixture f;
        f.read();
        TestPage* p = f.page();
        p->chkBit0->click(); // bit 1, which no box shows, stays
        // Unchecking the inverted box turns the 0 read into a 1, hence "271=1" below.
        p->chkInverted->click();
        QVERIFY(p->modified);
        const QStringList written = f.writes();
        QVERIFY(f.errors.isEmpty());
        // Only the first ten entries are compared, up to the first name. The box for bit 0 turns 6
        // into 7, the number goes out with a point although the edit shows a comma, and the » sign
        // becomes a tab again.
        QCOMPARE(written.mid(0, 10),
                 (QStringList{"11=2", "256=3", "215=1", "271=1", "258=7", "0=42", "13=12.5",
                              "c121=1234", "c119=29.03.2027", "c89=Иванов\tИ."}));
        QCOMPARE(f.emulator.value(258), 7.0);
        QVERIFY(!p->modified);
    }

    // A list whose register value matched no item keeps it in the register
    // until the user, or a page rule on the user's change, selects an item.
    void unmatchedListsAreNotWritten_data() {
        // The second column is what register 256 must hold after the write: the 2 it started with,
        // or the value of the item selected since.
        QTest::addColumn<QString>("then");
        QTest::addColumn<double>("held");
        QTest::newRow("untouched") << "" << 2.0;
        QTest::newRow("the user picks an item") << "pick" << 1.0;
        QTest::newRow("a page rule selects an item") << "rule" << 3.0;
    }

    void unmatchedListsAreNotWritten() {
        QFETCH(QString, then);
        Fixture f;
        f.emulator.setValue(11, 3);
        f.emulator.setValue(256, 2);
        f.read();
        // The index list has item 3; the value list has no value 2.
        QComboBox* list = f.page()->cbValues;
        QCOMPARE(list->currentIndex(), -1);
        if (then == "pick") {
            // Home selects the first item and Down the second, which carries the value 1. Real key
            // presses are used so that the list takes this as the user's change.
            QTest::keyClick(list, Qt::Key_Home);
            QTest::keyClick(list, Qt::Key_Down);
        } else if (then == "rule") {
            // This sends no signal, yet the new item's value 3 must still be written, so the write
            // cannot depend on having heard of a change.
            setItemIndexQuietly(list, 2);
        }
        // An edit elsewhere that changes nothing, so that the page is written.
        f.page()->chkPlain->click();
        // The second click restores the box, but the page stays marked as modified.
        f.page()->chkPlain->click();
        const QStringList written = f.writes();
        QVERIFY(f.errors.isEmpty());
        // Setting 256 may appear among the writes only in the rows that select an item.
        QCOMPARE(settingsOf(written).contains(QStringLiteral("256")), !then.isEmpty());
        QTEST(f.emulator.value(256), "held");
        // The index list did match its value, so it is written back as usual and stays 3.
        QCOMPARE(f.emulator.value(11), 3.0);
    }

    void unsupportedSettingGreysItsRowOnly_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<bool>("caption");
        QTest::addColumn<QStringList>("greyed");
        QTest::newRow("index list") << 11 << false << QStringList{"lblIndex", "cbIndex"};
        QTest::newRow("bit field") << 258 << false << QStringList{"lblBits"};
        QTest::newRow("caption") << 121 << true << QStringList{"lblCaption", "edtCaption"};
        QTest::newRow("date") << 119 << true << QStringList{"lblDate", "dtpDate"};
    }

    void unsupportedSettingGreysItsRowOnly() {
        QFETCH(int, purpose);
        QFETCH(bool, caption);
        QFETCH(QStringList, greyed);
        Fixture f;
        // The result -3840 marks a setting as unsupported: its row is greyed and no message is
        // shown.
        f.emulator.injectPurposeResult(caption ? "GetCaption" : "GetValue", purpose, -3840);
        f.read();
        QVERIFY(f.errors.isEmpty());
        // All named widgets are compared, not just those expected to be grey, so a row that greys
        // too much fails as well.
        for (QWidget* w : f.page()->findChildren<QWidget*>()) {
            // Unnamed widgets and those with the qt_ prefix are inner parts of other controls.
            if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // isEnabledTo(page) leaves out the state of the page itself and of everything above
            // it.
            QCOMPARE(w->isEnabledTo(f.page()) == false, greyed.contains(w->objectName()));
        }
        QVERIFY(!f.page()->modified);
    }

    // Only a missing first name greys the grid; a later one ends the rows.
    void gridGreysOnlyOnItsFirstName_data() {
        QTest::addColumn<int>("missing");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("rows");
        QTest::newRow("first") << 89 << false << 30;
        // The names start at purpose 89, so the sixth is 89 + 5 = 94.
        QTest::newRow("sixth") << 94 << true << 30;
    }

    void gridGreysOnlyOnItsFirstName() {
        QFETCH(int, missing);
        QFETCH(bool, enabled);
        QFETCH(int, rows);
        Fixture f;
        f.emulator.injectPurposeResult("GetCaption", missing, -3840);
        f.read();
        QCOMPARE(f.page()->SGNames->isEnabledTo(f.page()), enabled);
        QCOMPARE(f.page()->SGNames->gridRowCount(), rows);
        QVERIFY(f.errors.isEmpty());
    }

    // A page's rules on a row change what the row reads and writes, never the
    // progress: every row takes its steps, whatever its rules do.
    void rowRules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("written");
        // Each access first puts its purpose into ValuePurpose, so these lines show which rows
        // reached the driver, in table order.
        const QStringList both = {"put ValuePurpose=215", "put ValuePurpose=256"};
        QTest::newRow("only for other models")
            << "other models" << QStringList{"put ValuePurpose=256"}
            << QStringList{"put ValuePurpose=256"};
        QTest::newRow("only for this model") << "this model" << both << both;
        // The read is tried and fails; the list is then left without a selection, so there is
        // nothing to write for 256.
        QTest::newRow("a read error clears the list")
            << "error clears" << both << QStringList{"put ValuePurpose=215"};
        // A value no item carries is still kept in the register.
        QTest::newRow("the value read mapped")
            << "map" << both << QStringList{"put ValuePurpose=215"};
        QTest::newRow("rules before and after") << "order" << both << both;
        QTest::newRow("shown only") << "shown only" << both << QStringList{"put ValuePurpose=215"};
    }

    void rowRules() {
        QFETCH(QString, rule);
        QFETCH(QStringList, read);
        QFETCH(QStringList, written);
        Fixture f;
        // The page reads itself first, so the values injected and set below meet only the table
        // built here.
        f.read();
        TestPage* p = f.page();
        QStringList order;
        SettingsTable table(p);
        // The reference to the first row is used after the second is added, so the test relies on
        // rows keeping their address as the table grows.
        SettingRow& check = table.checkBox(215, p->chkPlain);
        SettingRow& list = table.valueList(256, p->lblValues, p->cbValues);
        if (rule == "other models")
            check.onlyForModels({51, 54});
        else if (rule == "this model")
            check.onlyForModels({57});
        else if (rule == "error clears") {
            f.emulator.injectPurposeResult("GetValue", 256, -1);
            list.readErrorClears();
        } else if (rule == "map")
            list.mapRead([](double value) { return value == 2 ? 3 : value; });
        else if (rule == "order")
            list.beforeRead([&] { order << "before read"; })
                .afterRead([&] { order << "after read " + p->cbValues->currentText(); })
                .beforeWrite([&] { order << "before write"; });
        else if (rule == "shown only")
            list.shownOnly();
        // The mapping turns 2 into 3, so only that case starts from 2; the others use a value that
        // an item carries.
        f.emulator.setValue(256, rule == "map" ? 2 : 3);
        ProgressWindow progress(0, 100);
        const auto selectors = [&] {
            QStringList lines;
            for (const QString& line : f.emulator.logLines()) {
                if (line.startsWith(QLatin1String("put ValuePurpose")))
                    lines << line;
            }
            return lines;
        };
        f.emulator.clearLog();
        table.read(progress);
        QCOMPARE(selectors(), read);
        // The position reaches the full count even when the model rule skips a row, since the
        // steps of a skipped row are taken too.
        QCOMPARE(progress.Position(), table.stepCount());
        f.emulator.clearLog();
        table.write(progress);
        QCOMPARE(selectors(), written);
        // The write goes on from where the read left the same progress window, hence twice the
        // count.
        QCOMPARE(progress.Position(), 2 * table.stepCount());

        if (rule == "other models")
            QVERIFY(!p->chkPlain->isEnabledTo(p));
        if (rule == "this model")
            QVERIFY(p->chkPlain->isEnabledTo(p));
        if (rule == "error clears")
            QCOMPARE(p->cbValues->currentIndex(), -1);
        if (rule == "map")
            QCOMPARE(p->cbValues->currentText(), QStringLiteral("Всегда"));
        // The text is already "Всегда" in the second entry, so afterRead runs once the list shows
        // the new value.
        if (rule == "order")
            QCOMPARE(order, (QStringList{"before read", "after read Всегда", "before write"}));
        QVERIFY(f.errors.isEmpty());
    }

    // A custom row may take its steps as it goes, never more than it has;
    // the table takes the rest.
    void customRowStepsAreBounded() {
        Fixture f;
        f.read();
        SettingsTable table(f.page());
        // The row declares three steps. Its two empty functions are replaced below by ones that
        // also receive the step counter.
        SettingRow& row = table.custom(
            3, [](const SettingsAccessor&) {}, [](const SettingsAccessor&) {});
        int seen = -1;
        // The first call asks for 5 and is cut to the 3 available; the second finds none left. The
        // position ends at 3, not 6.
        row.read = [&](const SettingRow&, const SettingsAccessor&, RowSteps& steps) {
            steps.Step(5);
            steps.Step(1);
        };
        // The row takes one step itself and the table adds the remaining two, which brings the
        // position from 3 to 6.
        row.write = [&](const SettingRow&, const SettingsAccessor&, RowSteps& steps) {
            steps.Step(1);
            // The position would reach 6 even if this function were not called, so the flag proves
            // that it ran.
            seen = 0;
        };
        ProgressWindow progress(0, 100);
        table.read(progress);
        QCOMPARE(progress.Position(), 3);
        table.write(progress);
        QCOMPARE(progress.Position(), 6);
        QCOMPARE(seen, 0);
    }

    // No emulator or driver is made here: the catalogue needs only the model number, 57.
    void catalogueListsThePagesWithoutADriver() {
        const QList<CatalogueEntry> entries = wizardSettingsCatalogue(57);
        QList<int> purposes;
        for (const CatalogueEntry& e : entries) {
            if (e.page == QStringLiteral("Скидки/время"))
                purposes << e.purpose;
        }
        QCOMPARE(purposes, (QList<int>{11, 12, 13, 14, 82, 119, 120}));
        // The result of the search is dereferenced without a check against the end. The comparison
        // above leaves the test on a mismatch, so purposes 11 and 119 are known to be present.
        const auto find = [&](int purpose) {
            return *std::find_if(entries.begin(), entries.end(), [&](const CatalogueEntry& e) {
                return e.page == QStringLiteral("Скидки/время") && e.purpose == purpose;
            });
        };
        QCOMPARE(find(11).label, QStringLiteral("Применение скидок:"));
        QCOMPARE(find(11).kind, QStringLiteral("index list"));
        QCOMPARE(find(11).choices.value(1).second, QStringLiteral("Разрешены на весь чек"));
        QCOMPARE(find(119).selector, SettingSelector::Caption);
        QCOMPARE(find(119).label, QStringLiteral("Дата перехода на летнее время:"));
    }

    // An error raised in a slot a user's action starts is shown once and
    // leaves the window usable.
    void guardedSlotsShowOneMessage() {
        Fixture f;
        f.read();
        // The flag makes the page's own change handler throw on the next click.
        f.page()->failOnChange = true;
        f.page()->chkPlain->click();
        QCOMPARE(f.errors, QStringList{"Сбой обработчика"});
        QVERIFY(f.window->isEnabled());

        f.errors.clear();
        f.page()->failOnChange = false;
        // With the flag off this click works normally and leaves the page modified, so that Apply
        // has something to write.
        f.page()->chkPlain->click();
        // No purpose is given, so every SetValue fails. One message in all means that the write
        // stops at the first failure.
        f.emulator.injectResult("SetValue", -1);
        f.window->btnApply->click();
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.window->isEnabled() && f.page()->modified);

        f.errors.clear();
        // The callback throws inside a button's click. Qt does not support exceptions passing
        // through its signal delivery, so this one has to be caught before it gets there.
        auto progress = ProgressWindow::CreateAndShow(0, 1, QStringLiteral("Прервать"), [] {
            throw EcrError(QStringLiteral("Сбой кнопки"));
        });
        progress->findChild<QPushButton*>()->click();
        QCOMPARE(f.errors, QStringList{"Сбой кнопки"});
    }

    void numbersKeepNoDigitGrouping() {
        RussianLocale russian;
        ecremu::Emulator emulator;
        const EcrDriver driver(emulator.dispatch());
        // The locale would normally group the digits, as in "1 234 567,5"; only the decimal comma
        // is taken from it.
        QCOMPARE(variantToText(QVariant(1234567.5)), QStringLiteral("1234567,5"));
        QCOMPARE(floatToText(1234567.25), QStringLiteral("1234567,25"));
        // Text with a comma given to the driver reads back as the same number, so the displayed
        // format can also be sent.
        driver.put("Value", QStringLiteral("1234567,5"));
        QCOMPARE(driver.getDouble("Value"), 1234567.5);
        // Grouped text is refused outright, not read up to the first space as 1.
        QVERIFY_THROWS_EXCEPTION(EcrError, textToFloat(QStringLiteral("1 234 567,5")));
        // 3e9 is above 2147483647, the largest 32-bit int, and raises an error instead of
        // overflowing.
        QVERIFY_THROWS_EXCEPTION(EcrError, roundToInt(3e9));
        // Halves go to the even neighbour: 2.5 gives 2, not 3, and -3.5 gives -4.
        QCOMPARE(roundToInt(2.5), 2);
        QCOMPARE(roundToInt(-3.5), -4);
    }
};

QTEST_MAIN(TestSettingsTable)
#include "tst_settings_table.moc"

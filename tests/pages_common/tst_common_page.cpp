// The tab "Основные": the common settings page.

#include "controls/IntNumberEdit.h"
#include "pages/CommonPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ecr;

namespace {

// The register lacks the setting.
constexpr int NotSupported = -3840;

// The order is part of the expectation, since selectors() is compared as a list: a purpose moved,
// repeated or left out fails the test.
const QList<int> ReadValues = {40,  215, 271, 272, 51,  8,   0,   55,  58,  202, 203,
                               205, 54,  256, 46,  258, 269, 270, 273, 326, 343};
// Holds the same 21 purposes as ReadValues in another order: a write sends 46 and 51 straight
// after 40, and 326 before 258. A setting added to the page needs a place in both lists.
const QList<int> WrittenValues = {40,  46,  51, 215, 271, 272, 8,   0,   55,  58, 202,
                                  203, 205, 54, 256, 326, 258, 269, 270, 273, 343};

struct CommonTab : PageOnTab<CommonPage> {
    explicit CommonTab(int model = 57)
        : PageOnTab(model, "TSCommon") {}

    // Applies the page after an edit that changes no setting: the first
    // check box the register offers ticked and cleared again (or cleared and
    // ticked) with the space bar.
    QStringList applyUnchanged() {
        // The boxes are tried in this order and the loop stops at the first one that is enabled,
        // as some models grey some of them. isEnabledTo(page) looks at the box and its parents
        // below the page only, so a disabled state further up does not count. With all four
        // greyed, apply() runs without an edit.
        for (QCheckBox* box :
             {control<QCheckBox>("chkWeightSensors"), control<QCheckBox>("chkAutoReportZ"),
              page->chkMoneyHandler, control<QCheckBox>("chkIncassation")}) {
            if (box->isEnabledTo(page)) {
                QTest::keyClick(box, Qt::Key_Space);
                // The second press puts the box back to the state it was read in, so the pass
                // writes what the page already showed.
                QTest::keyClick(box, Qt::Key_Space);
                break;
            }
        }
        return apply();
    }

    // The value purposes a pass sent, and where the caption went among them.
    QStringList selectors() const {
        // The entries come in the order they were sent, with values and caption mixed, and losing
        // the "put " prefix makes them equal to the text selectorLines() builds, such as
        // "ValuePurpose=40".
        QStringList lines = w.calls({"put ValuePurpose", "put CaptionPurpose"});
        for (QString& line : lines)
            line.remove(QStringLiteral("put "));
        return lines;
    }
};

// Builds the expected form of selectors(). The caption line follows the purpose given as
// captionAfter: for {8, 0, 55} and 0 the result is 8, 0, the caption, 55. If that purpose is not
// in the list, no caption line appears.
QStringList selectorLines(const QList<int>& values, int captionAfter) {
    QStringList lines;
    for (const int purpose : values) {
        lines << QStringLiteral("ValuePurpose=%1").arg(purpose);
        if (purpose == captionAfter)
            lines << QStringLiteral("CaptionPurpose=121");
    }
    return lines;
}

} // namespace

// Qt Test pairs each slot with the _data slot of the same name and runs it once per row. Each run
// builds its own CommonTab, so no page or emulator value carries over between rows.
class TestCommonPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, thus ahead of every
    // CommonTab.
    void init() { clearWizardRegistry(); }

    void readsAndWritesInTheRegistersOrders() {
        CommonTab tab;
        tab.read();
        // The 21 value purposes plus the password caption, one step each.
        QCOMPARE(tab.page->stepCount(), 22);
        // In reading as in writing, the caption comes directly after purpose 0.
        QCOMPARE(tab.selectors(), selectorLines(ReadValues, 0));
        QVERIFY(!tab.page->modified);
        QVERIFY(!tab.w.form->btnApply->isEnabled());
        QVERIFY(tab.w.errors.isEmpty());

        // An apply sends every setting of the page, not only the edited one, so the whole written
        // list is expected although nothing differs.
        tab.applyUnchanged();
        QCOMPARE(tab.selectors(), selectorLines(WrittenValues, 0));
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(!tab.page->modified);
    }

    void cutListByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("selected");
        const QString no = QStringLiteral("Нет"), full = QStringLiteral("Полностью"),
                      partial = QStringLiteral("Не полностью");
        // In the rows with a selection the value is the item's position in that model's list.
        // Models 13 and 52 have the last two items swapped, so the same 2 means partial on one and
        // full on the other.
        QTest::newRow("13: 2 is partial") << 13 << QStringList{no, full, partial} << 2 << partial;
        QTest::newRow("52: 2 is full") << 52 << QStringList{no, partial, full} << 2 << full;
        QTest::newRow("20") << 20 << QStringList{no, partial} << 1 << partial;
        QTest::newRow("57") << 57 << QStringList{no, full} << 1 << full;
        // The list ends at position 1, so 2 selects nothing and the current text is empty. The
        // test body takes an empty text as the mark of this case.
        QTest::newRow("57: 2 matches no item") << 57 << QStringList{no, full} << 2 << QString();
    }

    void cutListByModel() {
        QFETCH(int, model);
        QFETCH(QStringList, items);
        QFETCH(int, value);
        QFETCH(QString, selected);
        CommonTab tab(model);
        tab.w.emulator.setValue(51, value);
        tab.read();
        QStringList shown;
        for (int i = 0; i < tab.control<QComboBox>("cbCut")->count(); ++i)
            shown << tab.control<QComboBox>("cbCut")->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(tab.control<QComboBox>("cbCut")->currentText(), selected);
        // A value the list does not offer is kept by the register.
        tab.applyUnchanged();
        // Holds for both cases: a selected item writes back the value it was read from, and an
        // unmatched value is left alone. The cast is there because the emulator returns a double
        // and QCOMPARE wants equal types.
        QCOMPARE(tab.w.emulator.value(51), double(value));
        // With nothing selected, purpose 51 is skipped in the write altogether; writing a default
        // instead would overwrite the 2 that the register holds.
        QCOMPARE(tab.w.purposes("ValuePurpose").contains(51), !selected.isEmpty());
    }

    void modeListByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("items");
        QTest::newRow("14") << 14 << 4;
        QTest::newRow("27") << 27 << 4;
        // 27 | 0x100 is 283. It must give the same four items as 27, so the model has to be
        // compared without its higher bits.
        QTest::newRow("27 with high bits") << (27 | 0x100) << 4;
        QTest::newRow("57") << 57 << 1;
    }

    void modeListByModel() {
        QFETCH(int, model);
        QFETCH(int, items);
        // There is no read() here: the list depends on the model alone and is filled before the
        // register is asked for its settings.
        CommonTab tab(model);
        QCOMPARE(tab.control<QComboBox>("cbMode")->count(), items);
        // The last item tells the two lists apart: position 3 in the list of four, position 0 in
        // the list of one.
        QCOMPARE(tab.control<QComboBox>("cbMode")->itemText(items - 1),
                 items == 4 ? QStringLiteral("Для нефтеторговли") : QStringLiteral("Для торговли"));
    }

    void registerNumberBoundByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // The bound is 99 below model 15 and 255 from 15 on. So 150 is cut to 99 on model 12 but
        // stays 150 on model 15, where 300 is cut to 255.
        QTest::newRow("12 below the bound") << 12 << 99 << 99;
        QTest::newRow("12 clamped to 99") << 12 << 150 << 99;
        QTest::newRow("15 up to 255") << 15 << 150 << 150;
        QTest::newRow("15 clamped to 255") << 15 << 300 << 255;
    }

    void registerNumberBoundByModel() {
        QFETCH(int, model);
        QFETCH(int, value);
        QFETCH(int, shown);
        CommonTab tab(model);
        tab.w.emulator.setValue(0, value);
        tab.read();
        QCOMPARE(tab.control<IntNumberEdit>("lveECRNumber")->MaxValue(), model < 15 ? 99 : 255);
        QCOMPARE(tab.control<IntNumberEdit>("lveECRNumber")->Value(), shown);
        // A number the page itself has clamped must not count as an edit by the user.
        QVERIFY(!tab.page->modified);
    }

    void cashDrawerBits_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("ignores");
        QTest::addColumn<int>("written");
        // On model 51, 1 stands for opening and 2 for ignoring, and 3 for both. The value is not
        // simply masked: 5 has the lowest bit set and still ticks neither box.
        QTest::newRow("51: 3 ticks both") << 51 << 3 << true << true << 3;
        QTest::newRow("51: 2 ignores only") << 51 << 2 << false << true << 2;
        QTest::newRow("51: 5 ticks neither") << 51 << 5 << false << false << 0;
        // Model 57 does not offer the second box, so the 2 in 3 is dropped and 1 is written.
        QTest::newRow("57: 3 opens, never ignores") << 57 << 3 << true << false << 1;
    }

    void cashDrawerBits() {
        QFETCH(int, model);
        QFETCH(int, value);
        QFETCH(bool, opens);
        QFETCH(bool, ignores);
        QFETCH(int, written);
        CommonTab tab(model);
        tab.w.emulator.setValue(46, value);
        tab.read();
        QCOMPARE(tab.page->chkMoneyHandler->isChecked(), opens);
        QCOMPARE(tab.page->chkIgnoreDraverError->isChecked(), ignores);
        QCOMPARE(tab.page->chkIgnoreDraverError->isEnabled(), model == 51);
        QVERIFY(!tab.page->modified);
        tab.applyUnchanged();
        QVERIFY(tab.w.errors.isEmpty());
        // What goes back is composed from the boxes, so even an apply without a change can alter
        // the register: 5 becomes 0 on model 51, and 3 becomes 1 on model 57.
        QCOMPARE(tab.w.emulator.value(46), double(written));
    }

    void drawerOfferedUnlessTheModelHasNone_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("57 not answering") << 57 << true;
        QTest::newRow("82") << 82 << false;
        QTest::newRow("84") << 84 << false;
    }

    void drawerOfferedUnlessTheModelHasNone() {
        QFETCH(int, model);
        QFETCH(bool, enabled);
        CommonTab tab(model);
        // All rows get the same refusal for purpose 46, so the difference in the result comes from
        // the model: 57 keeps the box usable but clear, 82 and 84 grey it.
        tab.w.emulator.injectPurposeResult("GetValue", 46, NotSupported);
        tab.read();
        // A setting the register lacks is an expected answer and must not be reported to the user.
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.page->chkMoneyHandler->isEnabled(), enabled);
        QVERIFY(!tab.page->chkMoneyHandler->isChecked());
    }

    void soundSignalBits() {
        CommonTab tab;
        // 5 is 1 + 4, which ticks the first and third boxes. Ticking the middle one adds 2, and 7
        // is written. Unlike purpose 46, each bit here is judged by itself.
        tab.w.emulator.setValue(258, 5);
        tab.read();
        QVERIFY(tab.control<QCheckBox>("cbProtocolErrors")->isChecked());
        QVERIFY(!tab.control<QCheckBox>("cbPaperOut")->isChecked());
        QVERIFY(tab.control<QCheckBox>("cbSwitchOn")->isChecked());
        QVERIFY(!tab.page->modified);

        tab.control<QCheckBox>("cbPaperOut")->click();
        QVERIFY(tab.page->modified);
        tab.apply();
        QCOMPARE(tab.w.emulator.value(258), 7.0);
    }

    void unsupportedSoundGreysItsBoxes() {
        CommonTab tab;
        tab.w.emulator.injectPurposeResult("GetValue", 258, NotSupported);
        tab.read();
        // The three boxes share the single purpose 258, so one refusal greys them all. The box for
        // the automatic report has its own purpose, 269, and must stay enabled.
        for (QCheckBox* box :
             {tab.control<QCheckBox>("cbProtocolErrors"), tab.control<QCheckBox>("cbPaperOut"),
              tab.control<QCheckBox>("cbSwitchOn")})
            QVERIFY(!box->isEnabled());
        QVERIFY(tab.control<QCheckBox>("chkAutoReportZ")->isEnabled());
    }

    void checkBoxRules_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("ticked");
        // Nonzero does not mean ticked everywhere: 2 leaves the boxes of 270 and 273 clear, while
        // 2 ticks the box of 215 and 3 that of 269.
        QTest::newRow("power-off 1") << 270 << "chkPowerOff" << 1 << true;
        QTest::newRow("power-off 2") << 270 << "chkPowerOff" << 2 << false;
        QTest::newRow("cut after header 2") << 273 << "chkCutAfterHeader" << 2 << false;
        QTest::newRow("journal 1") << 343 << "chkEJWorking" << 1 << true;
        QTest::newRow("cut denial 2") << 215 << "chkDenyCut" << 2 << true;
        QTest::newRow("automatic report 3") << 269 << "chkAutoReportZ" << 3 << true;
    }

    void checkBoxRules() {
        QFETCH(int, purpose);
        QFETCH(QString, box);
        QFETCH(int, value);
        QFETCH(bool, ticked);
        CommonTab tab;
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        QCOMPARE(tab.w.find<QCheckBox>(qPrintable(box))->isChecked(), ticked);
    }

    void idleLimitHiddenButKept_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("shown");
        QTest::newRow("42") << 42 << false;
        QTest::newRow("43") << 43 << false;
        QTest::newRow("56") << 56 << true;
    }

    void idleLimitHiddenButKept() {
        QFETCH(int, model);
        QFETCH(bool, shown);
        CommonTab tab(model);
        tab.w.emulator.setValue(205, 12);
        tab.read();
        // isVisible() is true only when all parents are shown too, so the row for model 56 also
        // relies on the page's tab being the open one.
        QCOMPARE(tab.control<QLineEdit>("edtMaxEKLZIdle")->isVisible(), shown);
        QCOMPARE(tab.control<QLabel>("lblMaxEKLZIdle")->isVisible(), shown);
        QCOMPARE(tab.control<QLineEdit>("edtMaxEKLZIdle")->text(), QStringLiteral("12"));
        tab.applyUnchanged();
        // Hiding the row does not take the setting out of the passes: the hidden edit is still
        // filled by the read, and its 12 is sent back.
        QVERIFY(tab.w.purposes("ValuePurpose").contains(205));
    }

    // The plain integer edits show the register's value rounded, ties to
    // even, and write it back as shown.
    void integerEditsRoundTheirValue_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // The two ties separate this rounding from the usual one: 2.5 goes down to 2 and 3.5 up to
        // 4, where rounding halves up would give 3 for the first.
        QTest::newRow("period 2.5") << 202 << "edtTechProgonPeriod" << 2.5 << "2";
        QTest::newRow("period 3.5") << 202 << "edtTechProgonPeriod" << 3.5 << "4";
        QTest::newRow("count 12.7") << 203 << "edtTechProgonCount" << 12.7 << "13";
        QTest::newRow("idle limit 0.4") << 205 << "edtMaxEKLZIdle" << 0.4 << "0";
        QTest::newRow("idle limit 12") << 205 << "edtMaxEKLZIdle" << 12.0 << "12";
    }

    void integerEditsRoundTheirValue() {
        QFETCH(int, purpose);
        QFETCH(QString, edit);
        QFETCH(double, value);
        QFETCH(QString, shown);
        // Model 56 shows the idle limit row, which some models hide.
        CommonTab tab(56);
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        QCOMPARE(tab.w.find<QLineEdit>(qPrintable(edit))->text(), shown);
        tab.applyUnchanged();
        QVERIFY(tab.w.errors.isEmpty());
        // The fraction is lost by the apply even though the user typed nothing: 12.7 is shown as
        // 13, and 13 is what the register holds afterwards.
        QCOMPARE(tab.w.emulator.value(purpose), shown.toDouble());
    }

    void filtersOfThePlainEdits_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // clang-format off
        QTest::newRow("password keeps leading zeros") << "edtAccessPassword" << "0007" << "0007";
        // A refused key is dropped and typing goes on: the fifth digit has no effect here, and in
        // "1a2" only the letter is lost.
        QTest::newRow("password of four digits") << "edtAccessPassword" << "12345" << "1234";
        QTest::newRow("password digits only") << "edtAccessPassword" << "1a2" << "12";
        // The number edits take a lone zero but no digit after it, so the 7 is refused. The
        // password is text, and there "0007" stays whole.
        QTest::newRow("period without leading zero") << "edtTechProgonPeriod" << "07" << "0";
        QTest::newRow("count of four digits") << "edtTechProgonCount" << "98765" << "9876";
        QTest::newRow("idle limit of two digits") << "edtMaxEKLZIdle" << "123" << "12";
        // clang-format on
    }

    void filtersOfThePlainEdits() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        CommonTab tab(56);
        tab.read();
        auto* line = tab.w.find<QLineEdit>(qPrintable(edit));
        line->setFocus();
        // The first key then replaces the text that was read; otherwise those digits would count
        // towards the length limit.
        line->selectAll();
        QTest::keyClicks(line, typed);
        QCOMPARE(line->text(), result);
    }

    void passwordShownMaskedAndWrittenUnchanged() {
        CommonTab tab;
        // The password travels as a caption, not as a value, which is what keeps the leading zeros
        // of "0042".
        tab.w.emulator.setCaption(121, QStringLiteral("0042"));
        tab.read();
        QLineEdit* password = tab.page->edtAccessPassword;
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->text(), QStringLiteral("0042"));
        QCOMPARE(password->maxLength(), 32767); // label first: the register's length is not taken
        password->setFocus();
        password->selectAll();
        QTest::keyClicks(password, QStringLiteral("0915"));
        QVERIFY(tab.page->modified);
        // click() does nothing on a disabled button, so this also relies on the typing having
        // enabled Apply.
        tab.w.form->btnApply->click();
        QCOMPARE(tab.w.emulator.caption(121), QStringLiteral("0915"));
    }

    void shortPasswordRefusedOnLeaving_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("goingTo");
        QTest::addColumn<bool>("refused");
        // clang-format off
        QTest::newRow("118, three digits") << 118 << "123" << "cbMode" << true;
        QTest::newRow("118, four digits") << 118 << "1234" << "cbMode" << false;
        QTest::newRow("118, to Cancel") << 118 << "123" << "btnCancel" << false;
        QTest::newRow("57, three digits") << 57 << "123" << "cbMode" << false;
        // clang-format on
    }

    void shortPasswordRefusedOnLeaving() {
        QFETCH(int, model);
        QFETCH(QString, password);
        QFETCH(QString, goingTo);
        QFETCH(bool, refused);
        CommonTab tab(model);
        tab.read();
        // Focus events reach the edit only in the active window; without this, leaving it could go
        // unnoticed.
        tab.w.form->activateWindow();
        QLineEdit* edit = tab.page->edtAccessPassword;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, password);
        tab.w.find<QWidget>(qPrintable(goingTo))->setFocus();
        // Delivers what the focus change has posted before the message and the focus are looked
        // at.
        QCoreApplication::processEvents();
        const QStringList expected = {
            QStringLiteral("Длина пароля должна составлять не менее 4-х сиволов!")};
        QCOMPARE(tab.w.errors, refused ? expected : QStringList());
        // A refusal also brings the focus back to the password, while an accepted password lets it
        // go.
        QCOMPARE(QApplication::focusWidget() == edit, refused);
    }

    void shortPasswordNotCheckedWhenTheTabChanges() {
        CommonTab tab(118);
        tab.read();
        tab.w.form->activateWindow();
        QLineEdit* edit = tab.page->edtAccessPassword;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12"));
        // On the same model, going to another control with so short a password is refused; opening
        // another tab must not raise the message.
        tab.w.selectTab(tab.w.form->sheet("TSDevices"));
        QVERIFY(tab.w.errors.isEmpty());
    }

    void tabFollowsTheRowsShown_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("order");
        // The list is split here because the idle limit edit, which some models hide, comes
        // between the two halves.
        const QStringList top = {"lveECRNumber",
                                 "cbMode",
                                 "cbCut",
                                 "cbPrinter",
                                 "edtAccessPassword",
                                 "edtTechProgonPeriod",
                                 "edtTechProgonCount"};
        const QStringList bottom = {"chkMoneyHandler",
                                    "chkIncassation",
                                    "chkIgnoreDraverError",
                                    "chkWeightSensors",
                                    "cbSDCard",
                                    "cbProtocolErrors",
                                    "chkReceiptCounterToZero",
                                    "cbPaperOut",
                                    "chkDenyCut",
                                    "cbSwitchOn",
                                    "chkDenyCutReceipt",
                                    "chkAutoReportZ",
                                    "chkDenyCutReport",
                                    "chkCutAfterHeader",
                                    "chkPowerOff",
                                    "cbxCashControl",
                                    "chkEJWorking"};
        // On model 42 the drawer error box is greyed as well, so the order lacks it in addition to
        // the idle limit: 23 stops against 25 on model 51.
        QStringList withoutDrawerError = bottom;
        withoutDrawerError.removeOne(QStringLiteral("chkIgnoreDraverError"));
        // Model 51 offers the drawer error box; 42 hides the idle limit.
        QTest::newRow("everything offered") << 51 << top + QStringList{"edtMaxEKLZIdle"} + bottom;
        QTest::newRow("idle limit hidden") << 42 << top + withoutDrawerError;
    }
    // Row by row, left to right, the editors side by side in one cell
    // included, the hidden and greyed ones skipped.
    void tabFollowsTheRowsShown() {
        QFETCH(int, model);
        QFETCH(QStringList, order);
        CommonTab tab(model);
        tab.read();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the walk below would end at once with an empty list.
        QVERIFY(QTest::qWaitForWindowActive(tab.w.form.get()));
        tab.control<QWidget>("lveECRNumber")->setFocus();
        QStringList visited;
        // The walk ends when Tab leaves the page. If the focus circles inside it, the size check
        // stops after one name more than expected, so the comparison fails instead of the loop
        // running forever.
        for (QWidget* at = QApplication::focusWidget();
             at && tab.page->isAncestorOf(at) && visited.size() <= order.size();
             at = QApplication::focusWidget()) {
            visited << at->objectName();
            QTest::keyClick(at, Qt::Key_Tab);
        }
        QCOMPARE(visited, order);
    }

    void readSurvivesEachDeviceFault() {
        // The expected size equals the step count of the page, so a new setting changes this
        // number too.
        QCOMPARE(verifyReadSurvivesEachFault(56, "TSCommon").size(), 22);
    }

    void writeSurvivesEachDeviceFault() {
        // The edit that gives the write something to apply. It receives the wizard as an argument
        // and finds the box by object name; findChild() returns null for an unknown name, so the
        // name must match the form's.
        const auto change = [](WizardFixture& w) {
            w.form->findChild<QCheckBox*>(QStringLiteral("chkWeightSensors"))->click();
        };
        QCOMPARE(verifyWriteSurvivesEachFault(56, "TSCommon", change).size(), 22);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCommonPage)
#include "tst_common_page.moc"

// The test print dialog against the emulated register.

#include "framework/ControlHelpers.h"
#include "framework/ProgressWindow.h"
#include "service/TestPrintDialog.h"
#include "service/TestPrintProfileTree.h"
#include "support/EmulatedRegister.h"
#include "support/PageFaults.h"
#include "support/WizardFixture.h"

#include <QMimeData>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

using namespace ecr;

namespace {
// The code the tests inject as a driver result. FaultText holds the same number because the error
// is compared as a whole message, so the two have to be changed together.
constexpr int DeviceFault = -3838;
const QString FaultText = QStringLiteral("Ошибка ККТ, код -3838");
// Runs on ModeModel wrap each printed block in SetMode calls, while runs on PlainModel make none;
// modeOnlyForTheModeModels checks both.
constexpr int ModeModel = 47;
constexpr int PlainModel = 56;

// These are the node texts in the tree, and parameter() finds nodes by exact match. The tape uses
// different, shorter labels for some of them, such as "Печ. на" and "Качест.", so expected lines
// spell those out separately.
const QString TapeParameter = QStringLiteral("Печатать на ЧЛ и(или) КЛ");
const QString Brightness = QStringLiteral("Яркость");
const QString Quality = QStringLiteral("Качество печати");

// The dialog shown on a register whose settings before a run are known.
struct TestPrint {
    explicit TestPrint(int model = ModeModel)
        : reg(model)
        , width(reg.driver.getInt("CharLineLength")) {
        // Each value differs from the last one a run writes to that purpose (83 ends at 2, for
        // example, and starts at 3), so a run that failed to put the settings back would show.
        const QList<std::pair<int, int>> before = {{83, 3}, {47, 9}, {68, 7}, {79, 12}};
        for (const auto& [purpose, value] : before)
            reg.emulator.setValue(purpose, value);
        dialog = std::make_unique<TestPrintDialog>(reg.driver);
        dialog->show();
        // Cleared last, so the log a test reads holds nothing from reading the width or from
        // building and showing the dialog.
        reg.emulator.clearLog();
    }

    // The declaration order matters: width is initialised by reading from reg, and the dialog,
    // which is built on reg.driver, is destroyed before reg.
    EmulatedRegister reg;
    int width;
    std::unique_ptr<TestPrintDialog> dialog;

    TestPrintProfileTree* tree() const { return dialog->TVProfile; }
    QTreeWidgetItem* root() const { return tree()->topLevelItem(0); }
    // Searches by text rather than by index, so it still finds a parameter after the tree has been
    // reordered. A text that matches nothing gives nullptr, which the callers here use without
    // checking.
    QTreeWidgetItem* parameter(const QString& text) const {
        for (int i = 0; i < root()->childCount(); ++i) {
            if (root()->child(i)->text(0) == text)
                return root()->child(i);
        }
        return nullptr;
    }
    QStringList parameterOrder() const {
        QStringList texts;
        for (int i = 0; i < root()->childCount(); ++i)
            texts << root()->child(i)->text(0);
        return texts;
    }
    // Space on the node, as the user chooses it.
    void press(QTreeWidgetItem* node) {
        // The key goes to the tree, not to a node, so the node has to be made current first.
        tree()->setCurrentItem(node);
        QTest::keyClick(tree(), Qt::Key_Space);
    }
    // Presses the matching values in tree order, whatever the order of the list. A press toggles,
    // so a value that is already chosen would be switched off, and a text without a matching child
    // is passed over silently. The node stays expanded afterwards, which dragReordersTheRun relies
    // on.
    void choose(const QString& parameterText, const QStringList& values) {
        QTreeWidgetItem* node = parameter(parameterText);
        node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i) {
            if (values.contains(node->child(i)->text(0)))
                press(node->child(i));
        }
    }
    // Two tapes by two brightness levels make 4 combinations. Each prints an empty line and two
    // parameter lines, 12 lines in all.
    void chooseTheExample() {
        choose(TapeParameter, {QStringLiteral("ЧЛ"), QStringLiteral("КЛ")});
        choose(Brightness, {"1", "15"});
    }
    void run() { QTest::mouseClick(dialog->btnTest, Qt::LeftButton); }

    // The label stands at the left edge and the value at the right. With a width of 40, "Яркость"
    // (7 characters) and "15" (2) get 31 spaces between them.
    QString line(const QString& label, const QString& value) const {
        return label + QString(width - label.size() - value.size(), QLatin1Char(' ')) + value;
    }
    // The purposes written with SetValue, as "purpose=value", in order.
    QStringList writes() const {
        // The log records the two properties and the call separately, so the last purpose and
        // value seen are remembered until a SetValue call pairs them. The call is matched without
        // its result, so a SetValue that failed is listed too.
        QStringList result;
        QString purpose;
        QString value;
        for (const QString& call : reg.emulator.logLines()) {
            if (call.startsWith("put ValuePurpose="))
                purpose = call.mid(17);
            else if (call.startsWith("put Value="))
                value = call.mid(10);
            else if (call.startsWith("call SetValue="))
                result << purpose + "=" + value;
        }
        return result;
    }
};

// The centre of the node's check box, where the style draws it.
QPoint checkBoxCentre(QTreeWidget* tree, QTreeWidgetItem* node) {
    // The option is filled by hand with what the style needs to lay out the row. Without
    // HasCheckIndicator it would have no check box to place. The rectangle is in viewport
    // coordinates, so clicks at the returned point must go to the viewport.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(node);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = node->text(0);
    option.widget = tree;
    return tree->style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree)
        .center();
}

void dropParameter(TestPrintProfileTree* tree, QTreeWidgetItem* dragged, QTreeWidgetItem* target,
                   bool& moveAccepted) {
    QMimeData data;
    // The payload is the dragged parameter's index among its siblings, as decimal text.
    data.setData(TestPrintProfileTree::ParameterMimeType,
                 QByteArray::number(dragged->parent()->indexOfChild(dragged)));
    const QPoint at = tree->visualItemRect(target).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // The answer is taken from the move event, yet the drop is sent even after a refusal. A test
    // can therefore also check that a refused drop leaves the order alone.
    moveAccepted = move.isAccepted();
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
}

// Presses "Прервать" (or Esc) in the progress window as soon as it shows.
void pressAbortWhenShown(bool byKey) {
    // The timer fires once, when events are next processed, so this has to be called before the
    // run starts. If no progress window is visible at that moment, nothing is pressed.
    QTimer::singleShot(0, [byKey] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<ProgressWindow*>(window);
            if (!progress || !progress->isVisible())
                continue;
            if (byKey)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                progress->findChild<QPushButton*>("btnButton")->click();
        }
    });
}
} // namespace

class TestServiceTestPrint : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and before each row of a data-driven one.
    void init() { clearWizardRegistry(); }

    void treeStartsWithNothingChosen() {
        TestPrint t;
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("Параметры оборудования"));
        QCOMPARE(t.root()->text(0), QStringLiteral("Параметры"));
        QVERIFY(t.root()->isExpanded());
        QCOMPARE(t.parameterOrder(),
                 (QStringList{TapeParameter, "Режим печати", "Одностанционная печать", Quality,
                              Brightness, "Межстрочный интервал", "Шрифт", "Высота шрифта",
                              "Ширина шрифта"}));
        QCOMPARE(nodeState(t.root()), StateUnchecked);
        // Child 14 is the fifteenth and last value, "15".
        QCOMPARE(nodeState(t.parameter(Quality)->child(14)), StateUnchecked);
        QVERIFY(!t.dialog->btnTest->isEnabled());
        QCOMPARE(t.dialog->combinationCount(), 0);
        // The node's own state has to be readable through Qt's standard check role as well.
        QCOMPARE(t.root()->data(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    void testButtonFollowsTheChoice() {
        TestPrint t;
        QTreeWidgetItem* chl = t.parameter(TapeParameter)->child(0);
        t.press(chl);
        QVERIFY(t.dialog->btnTest->isEnabled());
        // One chosen value out of the whole tree makes the root partly checked, not checked.
        QCOMPARE(nodeState(t.root()), StatePartly);
        QCOMPARE(t.root()->data(0, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
        t.press(chl);
        QVERIFY(!t.dialog->btnTest->isEnabled());

        // A click on a node's check box toggles it, a click on its text does not.
        QTreeWidgetItem* brightness = t.parameter(Brightness);
        QWidget* viewport = t.tree()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, checkBoxCentre(t.tree(), brightness));
        QCOMPARE(nodeState(brightness), StateChecked);
        // Only brightness has chosen values. Parameters with nothing chosen are left out of the
        // product instead of making it zero, so the count is its 15 values.
        QCOMPARE(t.dialog->combinationCount(), 15);
        QVERIFY(t.dialog->btnTest->isEnabled());
        const QRect text = t.tree()->visualItemRect(brightness);
        // Four pixels in from the right end of the row, well away from the check box.
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          QPoint(text.right() - 4, text.center().y()));
        QCOMPARE(nodeState(brightness), StateChecked);
        // Choosing values must not talk to the register; that is left to the run.
        QVERIFY(t.reg.calls().isEmpty());
    }

    // The first parameter changes slowest; each block is an empty line and
    // one line per parameter taking part; the settings are put back.
    void blocksFollowTheTreeOrder() {
        TestPrint t;
        t.chooseTheExample();
        QCOMPARE(t.dialog->combinationCount(), 4);
        t.run();
        QVERIFY(t.reg.errors.isEmpty());
        QStringList expected;
        for (const QString& tape : {QStringLiteral("ЧЛ"), QStringLiteral("КЛ")}) {
            for (const QString level : {"1", "15"})
                expected << QString() << t.line("Печ. на", tape) << t.line("Яркость", level);
        }
        QCOMPARE(t.reg.emulator.tape(), expected);
        // A purpose is written only when its value changes: 83=1 is not repeated for the second
        // block. Brightness goes to both 47 and 68. The last three writes put back 83, 47 and 68
        // in the order they were first changed.
        QCOMPARE(t.writes(), (QStringList{"83=1", "47=1", "68=1", "47=15", "68=15", "83=2", "47=1",
                                          "68=1", "47=15", "68=15", "83=3", "47=9", "68=7"}));
        QCOMPARE(t.reg.emulator.value(83), 3.0);
        QCOMPARE(t.reg.emulator.value(47), 9.0);
        QCOMPARE(t.reg.emulator.value(68), 7.0);
        // Mode 1 is set and then mode 4, once for each of the four blocks, so the register is back
        // in mode 4 between blocks.
        const QStringList aroundEachBlock = {"put Mode=1", "call SetMode=0", "put Mode=4",
                                             "call SetMode=0"};
        QCOMPARE(t.reg.calls({"put Mode", "call SetMode"}),
                 aroundEachBlock + aroundEachBlock + aroundEachBlock + aroundEachBlock);
        QVERIFY(t.dialog->isEnabled());

        // The choice stays: the same run can be made again.
        t.reg.emulator.clearLog();
        t.run();
        // The empty line of a block is a PrintString call too, so 4 blocks of 3 lines give 12.
        QCOMPARE(t.reg.calls({"call PrintString"}).size(), 12);
    }

    void wholeParameterChoosesEveryValue() {
        TestPrint t;
        t.press(t.parameter(Quality));
        QCOMPARE(t.dialog->combinationCount(), 15);
        t.run();
        const QStringList tape = t.reg.emulator.tape();
        // 15 blocks of an empty line and one parameter line. Index 0 is empty, 1 is the first
        // value and 29 the last.
        QCOMPARE(tape.size(), 30);
        QCOMPARE(tape[1], t.line("Качест.", "1"));
        QCOMPARE(tape[29], t.line("Качест.", "15"));
        QCOMPARE(t.reg.emulator.value(79), 12.0);
    }

    void modeOnlyForTheModeModels_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("modeCalls");
        QTest::newRow("47") << ModeModel << true;
        QTest::newRow("56") << PlainModel << false;
        // 303 is 256 + 47, so a model number cut down to one byte would be mistaken for 47.
        QTest::newRow("303, whose low bits are 47") << 303 << false;
    }

    void modeOnlyForTheModeModels() {
        QFETCH(int, model);
        QFETCH(bool, modeCalls);
        TestPrint t(model);
        t.choose(TapeParameter, {QStringLiteral("ЧЛ")});
        t.run();
        QVERIFY(t.reg.errors.isEmpty());
        // A single block gives two mode settings and two calls, while the tape is the same two
        // lines on each model.
        QCOMPARE(t.reg.calls({"put Mode", "call SetMode"}).size(), modeCalls ? 4 : 0);
        QCOMPARE(t.reg.emulator.tape().size(), 2);
    }

    void fontValuesByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("fonts");
        // The texts are compared exactly and in order, so the spacing and the sign between the
        // numbers count as well.
        const QStringList twelve = {"1 (12 x 24)", "2 (12 x 20)", "3 (12 x 16)", "4 (12 x 10)"};
        const QStringList small = {"1 (8 x 6)", "2 (7 x 6)", "3 (6 x 6)", "4 (5 x 6)"};
        QTest::newRow("47") << 47 << twelve;
        QTest::newRow("75") << 75 << twelve;
        QTest::newRow("50") << 50 << QStringList{"1 (24х13)", "2 (24х10)"};
        QTest::newRow("53") << 53 << twelve + QStringList{"5 (12 x 10 bold)", "6 (10 x 14)"};
        QTest::newRow("57") << 57 << small;
        QTest::newRow("303 is not 47") << 303 << small;
    }

    void fontValuesByModel() {
        QFETCH(int, model);
        QFETCH(QStringList, fonts);
        TestPrint t(model);
        QTreeWidgetItem* font = t.parameter("Шрифт");
        QStringList texts;
        for (int i = 0; i < font->childCount(); ++i)
            texts << font->child(i)->text(0);
        QCOMPARE(texts, fonts);
    }

    void unsupportedPurposesArePrintedAsChosen_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("code");
        // Unlike DeviceFault, these two codes must not end the run or raise a message when purpose
        // 68 answers with them. The last row injects 0 and relies on the model instead.
        QTest::newRow("-12 on the journal's brightness") << ModeModel << -12;
        QTest::newRow("-3840 on the journal's brightness") << ModeModel << -3840;
        QTest::newRow("57 has no journal") << 57 << 0;
    }

    void unsupportedPurposesArePrintedAsChosen() {
        QFETCH(int, model);
        QFETCH(int, code);
        TestPrint t(model);
        // Both reading and writing 68 answer with the code, while 47 still works. The block is
        // therefore printed with the chosen level, and 47 gets its 9 back.
        t.reg.emulator.injectPurposeResult("GetValue", 68, code);
        t.reg.emulator.injectPurposeResult("SetValue", 68, code);
        t.choose(Brightness, {"5"});
        t.run();
        QVERIFY2(t.reg.errors.isEmpty(), qPrintable(t.reg.errors.join('\n')));
        QCOMPARE(t.reg.emulator.tape(), (QStringList{QString(), t.line("Яркость", "5")}));
        QCOMPARE(t.reg.emulator.value(47), 9.0);
    }

    // A device error at each call a run makes (taken from a run's log): one
    // message with the driver's text, nothing printed, the settings put back,
    // the window usable and no progress window left, the run repeatable.
    void deviceErrorAtEachCallOfARun_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("purpose"); // -1: every call of the method
        // A complete run without faults is made here, and its log supplies the rows. A call added
        // to the run later gets a row of its own without any change to this test.
        TestPrint t;
        t.chooseTheExample();
        t.run();
        for (const PassCall& call : passCalls(t.reg.emulator))
            QTest::newRow(qPrintable(call.name())) << call.method << call.purpose;
    }

    void deviceErrorAtEachCallOfARun() {
        QFETCH(QString, method);
        QFETCH(int, purpose);
        TestPrint t;
        t.chooseTheExample();
        // With a purpose given, only the calls for that purpose fail, so the run can get past
        // earlier calls of the same method.
        if (purpose >= 0)
            t.reg.emulator.injectPurposeResult(method, purpose, DeviceFault);
        else
            t.reg.emulator.injectResult(method, DeviceFault);
        t.run();
        QCOMPARE(t.reg.errors, QStringList{FaultText});
        QCOMPARE(t.reg.emulator.value(83), 3.0);
        QCOMPARE(t.reg.emulator.value(47), 9.0);
        QCOMPARE(t.reg.emulator.value(68), 7.0);
        // Each block ends with its brightness line, so finding none means that no block was
        // completed.
        QVERIFY(t.reg.emulator.tape().filter(QStringLiteral("Яркость")).isEmpty());
        // Printing fails after mode 1 has been set, so mode 4 still has to follow. Exactly one
        // pair shows that the next block was not begun.
        if (method == "PrintString")
            QCOMPARE(t.reg.calls({"put Mode"}), (QStringList{"put Mode=1", "put Mode=4"}));
        QVERIFY(t.dialog->isEnabled() && t.dialog->btnTest->isEnabled());
        // topLevelWidgets() lists hidden windows too, so the progress window has to be gone, not
        // just hidden.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<ProgressWindow*>(window));

        t.reg.emulator.clearInjections();
        t.run();
        // The error list still holds the message from the first run; a size of 1 means the second
        // run added none.
        QCOMPARE(t.reg.errors.size(), 1);
        QCOMPARE(t.reg.emulator.tape().filter(QStringLiteral("Яркость")).size(), 4);
    }

    void lostConnectionIsNotRestored() {
        TestPrint t(PlainModel);
        t.choose(Brightness, {"3"});
        t.reg.emulator.injectResult("PrintString", -1);
        t.run();
        QCOMPARE(t.reg.errors, QStringList{QStringLiteral("Нет связи")});
        // After a device error the settings are put back, but with the connection lost there is no
        // attempt: 47=9 and 68=7 do not follow.
        QCOMPARE(t.writes(), (QStringList{"47=3", "68=3"}));
    }

    void abortStopsAfterTheCurrentBlock_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Прервать") << false;
        QTest::newRow("Esc") << true;
    }

    void abortStopsAfterTheCurrentBlock() {
        QFETCH(bool, byKey);
        TestPrint t;
        t.press(t.parameter(Quality));
        // Has to come before run(), which returns only when the run is over.
        pressAbortWhenShown(byKey);
        t.run();
        QVERIFY(t.reg.errors.isEmpty());
        QCOMPARE(t.reg.emulator.tape(), (QStringList{QString(), t.line("Качест.", "1")}));
        // One of the 15 blocks was printed, and the abort still puts purpose 79 back to 12 and
        // leaves the register in mode 4.
        QCOMPARE(t.writes(), (QStringList{"79=1", "79=12"}));
        QCOMPARE(t.reg.emulator.mode(), 4);
        QVERIFY(t.dialog->isEnabled());
    }

    // A parameter dropped on another takes its place, and the run nests in
    // the new order; drops that would change nothing are refused.
    void dragReordersTheRun() {
        TestPrint t;
        t.chooseTheExample();
        bool accepted = false;
        // A parameter cannot be dropped on one of its own values, nor, below, on itself.
        dropParameter(t.tree(), t.parameter(Brightness), t.parameter(Brightness)->child(0),
                      accepted);
        QVERIFY(!accepted);
        dropParameter(t.tree(), t.parameter(Brightness), t.parameter(Brightness), accepted);
        QVERIFY(!accepted);
        QCOMPARE(t.parameterOrder().indexOf(Brightness), 4);

        // Brightness moves from index 4 to 0 and pushes the tape parameter down to 1.
        dropParameter(t.tree(), t.parameter(Brightness), t.parameter(TapeParameter), accepted);
        QVERIFY(accepted);
        QCOMPARE(t.parameterOrder().mid(0, 2), (QStringList{Brightness, TapeParameter}));
        // The move has to carry along the expansion and the chosen values; child 14 is the "15"
        // chosen before it.
        QVERIFY(t.parameter(Brightness)->isExpanded());
        QCOMPARE(nodeState(t.parameter(Brightness)->child(14)), StateChecked);

        t.run();
        QStringList expected;
        for (const QString level : {"1", "15"}) {
            for (const QString& tape : {QStringLiteral("ЧЛ"), QStringLiteral("КЛ")})
                expected << QString() << t.line("Яркость", level) << t.line("Печ. на", tape);
        }
        QCOMPARE(t.reg.emulator.tape(), expected);
        // Brightness is now the outer loop, so 47 and 68 are written once for two blocks and only
        // 83 changes between them.
        QCOMPARE(t.writes().mid(0, 4), (QStringList{"47=1", "68=1", "83=1", "83=2"}));
    }

    void keyboardMovesAParameter() {
        TestPrint t;
        t.tree()->setCurrentItem(t.parameter(TapeParameter));
        QTest::keyClick(t.tree(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(t.parameterOrder().mid(0, 2), (QStringList{"Режим печати", TapeParameter}));
        QTest::keyClick(t.tree(), Qt::Key_Up, Qt::ControlModifier);
        // The first Ctrl+Up brings the parameter back to the top; this second one has nowhere to
        // go and must change nothing.
        QTest::keyClick(t.tree(), Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(t.parameterOrder().mid(0, 2), (QStringList{TapeParameter, "Режим печати"}));
        QCOMPARE(t.tree()->currentItem(), t.parameter(TapeParameter));
    }

    void theWindowOpensTheTestPrint() {
        WizardFixture w;
        w.show();
        w.emulator.clearLog();
        bool answered = false;
        // Queued before the click, because the click opens a modal dialog and does not return
        // until that is closed.
        QTimer::singleShot(0, [&answered] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<TestPrintDialog*>(modal)) {
                answered = !dialog->btnTest->isEnabled();
                dialog->btnClose->click();
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                // Closes a dialog of another kind, so the click returns and the test fails on
                // answered instead of hanging.
                other->reject();
            }
        });
        w.form->btnTest->click();
        QVERIFY(answered);
        // Opening and closing the dialog costs a single read of the model and no other call.
        QCOMPARE(w.calls(), QStringList{"get Model=57"});
        QVERIFY(w.errors.isEmpty());
    }
};

QTEST_MAIN(TestServiceTestPrint)
#include "tst_service_testprint.moc"

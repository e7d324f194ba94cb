// The number edits and their buttons, driven with keys, the clipboard and the
// mouse as a user would.

#include "controls/DoubleNumberEdit.h"
#include "controls/IntNumberEdit.h"
#include "controls/SpinButtons.h"
#include "controls/WizardMessageBox.h"
#include "platform/MultiRowTabWidget.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <limits>
#include <memory>

using namespace ecr;

namespace {

// The settings of one edit under test, gathered in a value so that a data row can carry them.
// isDouble picks the class that makeEdit builds. The bounds are doubles for both kinds; a double
// holds any 32-bit integer exactly, so the int limits survive the trip.
struct EditSetup {
    bool isDouble = false;
    bool isSigned = false;
    // The most digits before the separator, the sign not counted. Ten are enough for 2147483647,
    // so with the default the 32-bit limit is met before the digit limit for numbers that start
    // with 2 or less.
    int intDecimals = 10;
    int fracDecimals = 0;
    double minValue = 0;
    double maxValue = 1000;
    // With these two off, typing may go outside the bounds and the value is judged when the field
    // is left. With one on, that bound is applied at every keystroke.
    bool minCheck = false;
    bool maxCheck = false;
    bool editorEnabled = true;
};

EditSetup intEdit() {
    return {};
}
EditSetup signedEdit() {
    EditSetup s;
    s.isSigned = true;
    s.minValue = -1000;
    return s;
}
EditSetup doubleEdit(int fracDecimals) {
    EditSetup s;
    s.isDouble = true;
    s.fracDecimals = fracDecimals;
    return s;
}
// Takes the setup by value, so the one passed in keeps its own bounds and can be used again.
EditSetup bounded(EditSetup s, double minValue, double maxValue) {
    s.minValue = minValue;
    s.maxValue = maxValue;
    return s;
}

// Builds the edit from a setup. The bounds and digit limits are set on the concrete class, since
// their types differ, and the rest through NumberEdit. The caller owns the result; if a parent is
// given, the pointer has to be released or destroyed before the parent, which would otherwise
// delete the edit as well.
std::unique_ptr<NumberEdit> makeEdit(const EditSetup& s, QWidget* parent = nullptr) {
    std::unique_ptr<NumberEdit> edit;
    if (s.isDouble) {
        auto* e = new DoubleNumberEdit(parent);
        e->setMinValue(s.minValue);
        e->setMaxValue(s.maxValue);
        e->setIntDecimals(s.intDecimals);
        e->setFracDecimals(s.fracDecimals);
        edit.reset(e);
    } else {
        auto* e = new IntNumberEdit(parent);
        // The cast cuts off a fraction, so an integer setup should hold whole bounds within the
        // int range.
        e->setMinValue(int(s.minValue));
        e->setMaxValue(int(s.maxValue));
        e->setIntDecimals(s.intDecimals);
        edit.reset(e);
    }
    edit->setSigned(s.isSigned);
    edit->setMinBoundCheck(s.minCheck);
    edit->setMaxBoundCheck(s.maxCheck);
    edit->setEditorEnabled(s.editorEnabled);
    return edit;
}

// Both values are negative so that they can share one int column with real cursor positions, which
// start at 0.
enum Cursor { AtEnd = -1, AllSelected = -2 };

// Any other negative number would reach setCursorPosition, so a new special place needs its own
// branch here.
void placeCursor(QLineEdit* edit, int cursor) {
    if (cursor == AllSelected)
        edit->selectAll();
    else if (cursor == AtEnd)
        edit->end(false);
    else
        edit->setCursorPosition(cursor);
}

// A form with a number edit, another edit and the two buttons of a dialog.
struct Form {
    // Held by value and the parent of all the widgets below, which are plain pointers that die
    // with the form.
    QWidget window;
    IntNumberEdit* edit;
    QLineEdit* other;
    QPushButton* ok;
    QPushButton* cancel;

    // The order of creation is the Tab order: other, edit, ok, cancel. leavingField expects Tab to
    // go from the edit to OK and Shift+Tab to go to the other edit, so the widgets must not be
    // created in a different order.
    Form() {
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        // The object names are looked up by leavingField, whose rows name their targets with them.
        other->setObjectName(QStringLiteral("edtOther"));
        edit = new IntNumberEdit(&window);
        edit->setObjectName(QStringLiteral("lvePort"));
        edit->setMinValue(0);
        // The tests type 300 as a value that is too large but still accepted as text, and 200 as
        // one inside the bounds.
        edit->setMaxValue(255);
        edit->setUpDownButtons(true);
        ok = new QPushButton(QStringLiteral("OK"), &window);
        ok->setObjectName(QStringLiteral("btnOK"));
        cancel = new QPushButton(QStringLiteral("Отмена"), &window);
        cancel->setObjectName(QStringLiteral("btnCancel"));
        // Marks this button as one that may take the focus from an edit holding a bad number, so
        // that a dialog can be cancelled without correcting the field first.
        NumberEdit::setSkipsValidation(cancel);
        layout->addWidget(other);
        layout->addWidget(edit);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        window.show();
        window.activateWindow();
    }

    // To be checked first in each test that uses a form: focusWidget() and the focus events depend
    // on the window being active, and activation arrives asynchronously after show().
    bool ready() { return QTest::qWaitForWindowActive(&window); }
};

// The widget is not needed, as the corner is the same for any size; the parameter keeps the call
// alike to lowerRight.
QPoint upperLeft(const QWidget*) {
    return {2, 2};
}
// The last pixel is at width - 1, so this lies two pixels inside the corner, as upperLeft does.
// For a 20 by 20 button it is (17, 17).
QPoint lowerRight(const QWidget* button) {
    return {button->width() - 3, button->height() - 3};
}

// A move with the left button among the held ones, as in a drag. The changed button is NoButton,
// since a move presses nothing. sendEvent delivers it before returning, so the state can be
// checked on the next line.
void sendMouseMove(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), widget->mapToGlobal(QPointF(pos)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// Lets an EditSetup travel in a QVariant, which the test columns need. The macro has to stand at
// global scope, outside the namespace above, and before the first use of the type in a column.
Q_DECLARE_METATYPE(EditSetup)

class TestControlsEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every data row, not just once for each test
    // function. A slot named with _data supplies the rows of the test of the same name and is not
    // a test itself.
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void emptyingRestoresAllSelected_data();
    void emptyingRestoresAllSelected();
    void rejectedKeyRestoresSelection();
    void keyboardPaste_data();
    void keyboardPaste();
    void menuPasteChecksBounds();
    void menuMayDestroyTheEdit();
    void textFromCode_data();
    void textFromCode();

    void intValueWrite_data();
    void intValueWrite();
    void doubleValueWrite_data();
    void doubleValueWrite();
    void fracDecimalsReformats();
    void valueProperty();

    void intSteps_data();
    void intSteps();
    void doubleSteps_data();
    void doubleSteps();
    void stepPermissions();

    void leavingField_data();
    void leavingField();
    void clickLeavingInvalidFieldDoesNotPress();
    void leavingForAnotherWindow();
    void leavingHiddenPage();
    void tabSwitchLeavesTheField_data();
    void tabSwitchLeavesTheField();
    void tabSelectsClickDoesNot();

    void diagonalSpinHalves_data();
    void diagonalSpinHalves();
    void diagonalSpinRepeats();
    void plusButtonStepsOnRelease();
    void disabledEdit();
    void buttonLayout();
    void repeatTiming_data();
    void repeatTiming();

private:
    // What the message box hook has recorded in the current row, one entry of the form
    // text|flags|timeout for each message.
    QStringList messages;
};

void TestControlsEdits::init() {
    messages.clear();
    // The hook takes the place of the message box and answers mrOk at once, so a refused value
    // cannot stop the test waiting for a user. It captures this and must be removed before the
    // test object goes away, which cleanup() does.
    setMessageBoxHook([this](const QString& text, int flags, int timeout, int) {
        messages << QStringLiteral("%1|%2|%3").arg(text).arg(flags).arg(timeout);
        return int(mrOk);
    });
}

void TestControlsEdits::cleanup() {
    setMessageBoxHook({});
    // The repeat timer is shared by all buttons. A failed check returns from a test at once,
    // possibly with a button still held, and the timer would then tick into the next row.
    RepeatTimer::stop();
}

// In each row the keys go in one at a time, and every key is accepted or undone by itself. A row
// with two keys therefore also depends on the text and selection left by the first one.
void TestControlsEdits::typing_data() {
    QTest::addColumn<EditSetup>("setup");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");

    EditSetup threeDigits = intEdit();
    threeDigits.intDecimals = 3;
    EditSetup signedThree = signedEdit();
    signedThree.intDecimals = 3;
    EditSetup maxChecked = bounded(intEdit(), 0, 255);
    maxChecked.maxCheck = true;
    EditSetup minChecked = bounded(intEdit(), 3, 255);
    minChecked.minCheck = true;
    EditSetup readOnlyText = intEdit();
    readOnlyText.editorEnabled = false;
    // With the whole int range allowed, a refusal in a row using this setup comes from the size of
    // an int and not from the bounds.
    EditSetup wide =
        bounded(signedEdit(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

    // The key would give 05, a number with a leading zero. The text goes back to what it was
    // instead of being rewritten as 5.
    QTest::newRow("05 is undone") << intEdit() << "0" << int(AtEnd) << "5"
                                  << "0";
    QTest::newRow("00 is undone") << intEdit() << "0" << int(AtEnd) << "0"
                                  << "0";
    QTest::newRow("typing over a selected 0") << intEdit() << "0" << int(AllSelected) << "42"
                                              << "42";
    QTest::newRow("integer: comma undone") << intEdit() << "12" << int(AtEnd) << ","
                                           << "12";
    QTest::newRow("integer: point undone") << intEdit() << "12" << int(AtEnd) << "."
                                           << "12";
    // After the first key the text is "0,", which has to be accepted although it is unfinished. If
    // it were undone, the 5 would give 05 and be undone too.
    QTest::newRow("decimal: 0,5 accepted") << doubleEdit(1) << "0" << int(AtEnd) << ",5"
                                           << "0,5";
    // Both keys are lost: the point is undone, and the 5 then follows the 0 directly and gives 05,
    // which is undone as well.
    QTest::newRow("decimal: point is not the separator")
        << doubleEdit(1) << "0" << int(AtEnd) << ".5"
        << "0";
    QTest::newRow("decimal: second separator undone") << doubleEdit(2) << "1,5" << int(AtEnd) << ","
                                                      << "1,5";
    // The comma replaces the whole selection and would be the entire text. A separator needs a
    // digit beside it, so the 7 returns.
    QTest::newRow("decimal: lone separator undone")
        << doubleEdit(2) << "7" << int(AllSelected) << ","
        << "7";
    QTest::newRow("decimal: third fraction digit undone")
        << doubleEdit(2) << "1,25" << int(AtEnd) << "3"
        << "1,25";
    // 1234 is refused for its four digits and not for passing the maximum of 1000, since this
    // setup does not check the maximum while typing.
    QTest::newRow("fourth digit undone") << threeDigits << "123" << int(AtEnd) << "4"
                                         << "123";
    // Four characters but three digits, so the limit of three still holds.
    QTest::newRow("sign not counted") << signedThree << "-12" << int(AtEnd) << "3"
                                      << "-123";
    QTest::newRow("minus undone when unsigned") << intEdit() << "5" << 0 << "-"
                                                << "5";
    QTest::newRow("minus accepted when signed") << signedEdit() << "5" << 0 << "-"
                                                << "-5";
    QTest::newRow("minus zero passes") << signedEdit() << "0" << 0 << "-"
                                       << "-0";
    // A minus alone is refused just like a separator alone. A negative number is therefore entered
    // by putting the minus in front of digits already there, as in the rows above.
    QTest::newRow("lone minus undone") << signedEdit() << "5" << int(AllSelected) << "-"
                                       << "5";
    QTest::newRow("letter undone") << intEdit() << "5" << int(AtEnd) << "a"
                                   << "5";
    // 300 passes the maximum of 255 and stays, because maxCheck is off; leavingField shows where
    // it is caught.
    QTest::newRow("above the maximum while typing")
        << bounded(intEdit(), 0, 255) << "3" << int(AtEnd) << "00"
        << "300";
    // The same bound with maxCheck on: 256 is above 255 and the 6 is undone at once.
    QTest::newRow("maximum checked at every key") << maxChecked << "25" << int(AtEnd) << "6"
                                                  << "25";
    // The 1 is below the minimum of 3 and is undone, and the 5 is selected again. The 0 therefore
    // replaces the 5, is below 3 too, and is undone. Had the selection been lost with the cursor
    // at the end, the 0 would have given 50, which is allowed.
    QTest::newRow("minimum checked: first digit of 10")
        << minChecked << "5" << int(AllSelected) << "10"
        << "5";
    QTest::newRow("editor disabled") << readOnlyText << "5" << int(AtEnd) << "7"
                                     << "5";
    // 2147483648 is one more than the largest int. It has ten digits, so the digit limit alone
    // would let it through.
    QTest::newRow("beyond 32 bits undone") << wide << "214748364" << int(AtEnd) << "8"
                                           << "214748364";
}

void TestControlsEdits::typing() {
    QFETCH(EditSetup, setup);
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    // Set up before the edit is made, so that the edit works with the decimal comma from the
    // start, as the expected texts require.
    RussianLocale russian;

    auto edit = makeEdit(setup);
    edit->setText(start);
    // setText can refuse a text and keep the old one. Without this check a row with a bad start
    // would go on to test its keys on some other text.
    QCOMPARE(edit->text(), start);
    placeCursor(edit.get(), cursor);
    QTest::keyClicks(edit.get(), keys);
    QCOMPARE(edit->text(), expected);
}

// Three ways to remove the last character. Backspace deletes one digit, which is enough because
// the text is the single digit 7; the other two act on the selection. The key and the modifiers
// are stored as ints and cast back in the test.
void TestControlsEdits::emptyingRestoresAllSelected_data() {
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("backspace") << int(AtEnd) << int(Qt::Key_Backspace) << int(Qt::NoModifier);
    QTest::newRow("delete") << int(AllSelected) << int(Qt::Key_Delete) << int(Qt::NoModifier);
    QTest::newRow("cut") << int(AllSelected) << int(Qt::Key_X) << int(Qt::ControlModifier);
}

// The edit does not stay empty: the old number returns, fully selected, so that the next digit
// typed replaces it. Since the value ends as it began, no change is reported.
void TestControlsEdits::emptyingRestoresAllSelected() {
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    IntNumberEdit edit;
    edit.setMaxValue(10);
    edit.setText(QStringLiteral("7"));
    QSignalSpy changes(&edit, &NumberEdit::valueChanged);
    placeCursor(&edit, cursor);
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit.text(), QStringLiteral("7"));
    QCOMPARE(edit.selectedText(), QStringLiteral("7"));
    QCOMPARE(changes.count(), 0);
}

void TestControlsEdits::rejectedKeyRestoresSelection() {
    IntNumberEdit edit;
    edit.setMaxValue(1000);
    edit.setText(QStringLiteral("123"));
    // Selects the middle digit. The key would turn 123 into 1x3; the refusal has to bring back
    // both the digit and the exact selection, not just move the cursor to the end.
    edit.setSelection(1, 1);
    QTest::keyClick(&edit, Qt::Key_X);
    QCOMPARE(edit.text(), QStringLiteral("123"));
    QCOMPARE(edit.selectionStart(), 1);
    QCOMPARE(edit.selectedText(), QStringLiteral("2"));
}

void TestControlsEdits::keyboardPaste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    QTest::newRow("number") << "42"
                            << "42" << 1;
    // A paste is taken or refused as a whole. The x is not filtered out, which would have left 42.
    QTest::newRow("not a number") << "4x2"
                                  << "0" << 0;
    // A keystroke: the bounds are checked when the field is left.
    QTest::newRow("above the maximum") << "300"
                                       << "300" << 1;
}

void TestControlsEdits::keyboardPaste() {
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QFETCH(int, changes);

    IntNumberEdit edit;
    edit.setMaxValue(255);
    QSignalSpy spy(&edit, &NumberEdit::valueChanged);
    QApplication::clipboard()->setText(clipboard);
    // A new edit shows 0. Without the selection the pasted 42 would be joined to that digit
    // instead of replacing it.
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(spy.count(), changes);
}

// The menu's paste is a paste command: the value must be inside the bounds.
void TestControlsEdits::menuPasteChecksBounds() {
    IntNumberEdit edit;
    edit.setMaxValue(255);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QSignalSpy spy(&edit, &NumberEdit::valueChanged);
    // Opens the context menu and chooses Paste in it. The menu runs its own event loop inside
    // sendEvent, so the code that works it has to be queued before the event is sent; the zero
    // timer then fires within that loop.
    const auto pasteFromMenu = [&edit](const QString& text) {
        QApplication::clipboard()->setText(text);
        edit.selectAll();
        QTimer::singleShot(0, &edit, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // A failure here leaves just the lambda and not the test, but the test is still marked
            // as failed.
            QVERIFY(menu);
            // The text is compared by its beginning because QLineEdit may add the shortcut after
            // it. The match relies on the English text, so no translation may be installed.
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLatin1String("&Paste")))
                    action->trigger();
            // Ends the menu's event loop; until then sendEvent below does not return.
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                                edit.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&edit, &event);
    };
    // 300 is refused although Ctrl+V takes it in keyboardPaste. The edit keeps its 0 and reports
    // nothing.
    pasteFromMenu(QStringLiteral("300"));
    QCOMPARE(edit.text(), QStringLiteral("0"));
    QCOMPARE(spy.count(), 0);
    pasteFromMenu(QStringLiteral("200"));
    QCOMPARE(edit.text(), QStringLiteral("200"));
    QCOMPARE(spy.count(), 1);
}

// The menu's event loop may see the edit destroyed, its menu with it.
void TestControlsEdits::menuMayDestroyTheEdit() {
    // Deleted in the lambda below and not by this function, so the pointer must not be used once
    // the event has been sent.
    auto* edit = new IntNumberEdit;
    // Becomes null when the edit is destroyed, which lets the end of the test check the deletion
    // without touching the edit.
    const QPointer<IntNumberEdit> guard(edit);
    edit->show();
    QVERIFY(QTest::qWaitForWindowExposed(edit));
    bool menuShown = false;
    // Runs inside the menu's event loop. menuShown can be captured by reference because this
    // function is still waiting in sendEvent at that time. The popup is looked up before the
    // delete, since the menu goes with the edit.
    QTimer::singleShot(0, this, [edit, &menuShown] {
        menuShown = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        delete edit;
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(4, 4),
                            edit->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(edit, &event);
    // Without a menu on screen the deletion would have happened at some other moment, and the test
    // would prove nothing about the menu's loop.
    QVERIFY(menuShown);
    QVERIFY(!guard);
}

// The edit holds 5 before each row, so an expected 5 means that the text was refused. The column
// "how" names the path the text takes into the edit.
void TestControlsEdits::textFromCode_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number") << "setText"
                            << "12"
                            << "12";
    QTest::newRow("letters") << "setText"
                             << "abc"
                             << "5";
    QTest::newRow("empty") << "setText"
                           << ""
                           << "5";
    // Unlike typed text, a text set by code is checked against the bounds straight away.
    QTest::newRow("out of bounds") << "setText"
                                   << "300"
                                   << "5";
    QTest::newRow("clear") << "clear"
                           << ""
                           << "5";
    QTest::newRow("through QLineEdit") << "base"
                                       << "x1"
                                       << "5";
    QTest::newRow("signals blocked") << "blocked"
                                     << "x1"
                                     << "5";
}

void TestControlsEdits::textFromCode() {
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    IntNumberEdit edit;
    edit.setMaxValue(255);
    edit.setValue(5);
    QSignalSpy spy(&edit, &NumberEdit::valueChanged);
    // setText and clear of QLineEdit are not virtual. Through this pointer the calls reach the
    // versions of QLineEdit itself, whatever the derived classes declare, so the edit has to
    // notice the bad text afterwards.
    QLineEdit* plain = &edit;
    if (how == QLatin1String("setText")) {
        edit.setText(text);
    } else if (how == QLatin1String("clear")) {
        plain->clear();
    } else if (how == QLatin1String("base")) {
        plain->setText(text);
    } else {
        // The blocker lives until the end of this branch, so signals are on again when the key
        // below is sent. While it lives, the edit cannot learn of the new text from textChanged.
        const QSignalBlocker blocker(plain);
        plain->setText(text);
    }
    // A text set with the signals blocked is caught at the next event.
    QTest::keyClick(&edit, Qt::Key_Shift);
    QCOMPARE(edit.text(), expected);
    // A text that was refused leaves the restored number selected. The accepted one makes no such
    // promise, so it is not checked.
    if (expected != text)
        QCOMPARE(edit.selectedText(), expected);
    QCOMPARE(spy.count(), 0);
}

// With a real range, a value outside it is moved to the nearer bound: 300 becomes 255 and -7
// becomes 1. Equal bounds give no range to clamp to, and the write is dropped.
void TestControlsEdits::intValueWrite_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("bounds equal: no clamping, refused") << 0 << 0 << 5 << "0";
    QTest::newRow("clamped to the maximum") << 1 << 255 << 300 << "255";
    QTest::newRow("clamped to the minimum") << 1 << 255 << -7 << "1";
    QTest::newRow("inside") << 1 << 255 << 42 << "42";
}

void TestControlsEdits::intValueWrite() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, value);
    QFETCH(QString, expected);

    IntNumberEdit edit;
    edit.setMinValue(minValue);
    edit.setMaxValue(maxValue);
    QSignalSpy spy(&edit, &NumberEdit::valueChanged);
    edit.setValue(value);
    QCOMPARE(edit.text(), expected);
    // A write from code is silent even when the text changes, say from 0 to 255. valueChanged
    // reports what the user does, so a slot that writes the value back does not set itself off.
    QCOMPARE(spy.count(), 0);
}

void TestControlsEdits::doubleValueWrite_data() {
    QTest::addColumn<bool>("russian");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("decimal comma") << true << 100.0 << "100,00";
    QTest::newRow("decimal point") << false << 100.0 << "100.00";
    QTest::newRow("rounded to two decimals") << true << 2.456 << "2,46";
    // The value is over the maximum by a millionth, little enough to be taken as equal to it, and
    // shows as 1000,00.
    QTest::newRow("within the tolerance of the maximum") << true << 1000.000001 << "1000,00";
    // Here the integer edit would clamp to the maximum. The decimal one refuses the value, so the
    // 0,00 it started with stays.
    QTest::newRow("above the maximum: unchanged") << true << 1000.5 << "0,00";
    // Rounded to two decimals this is zero with a minus sign; the sign must not show up in the
    // text.
    QTest::newRow("negative zero written as zero") << true << -0.001 << "0,00";
}

void TestControlsEdits::doubleValueWrite() {
    QFETCH(bool, russian);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // Held by a pointer so that it exists just in the Russian rows and can be ended before the
    // function does.
    std::unique_ptr<RussianLocale> locale;
    if (russian)
        locale = std::make_unique<RussianLocale>();
    else
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    DoubleNumberEdit edit;
    edit.setMaxValue(1000);
    edit.setFracDecimals(2);
    edit.setValue(value);
    QCOMPARE(edit.text(), expected);
    // Ended here by hand, so that its destructor has run before the default locale is set below
    // and cannot undo that afterwards.
    locale.reset();
    QLocale::setDefault(QLocale::system());
}

void TestControlsEdits::fracDecimalsReformats() {
    RussianLocale russian;
    DoubleNumberEdit edit;
    edit.setMaxValue(10);
    edit.setFracDecimals(1);
    edit.setValue(1.5);
    QCOMPARE(edit.text(), QStringLiteral("1,5"));
    // The text already in the edit is written anew with the new number of decimals, 1,5 becoming
    // 1,500, while the value stays the same.
    edit.setFracDecimals(3);
    QCOMPARE(edit.text(), QStringLiteral("1,500"));
    QCOMPARE(edit.Value(), 1.5);
}

void TestControlsEdits::valueProperty() {
    IntNumberEdit edit;
    edit.setMaxValue(100);
    // The user property is the one Qt's item delegates and data mappers fall back on when no
    // property is named. Value must stay marked as such, and must keep its notify signal, for the
    // edit to work with them.
    const QMetaProperty user = edit.metaObject()->userProperty();
    QCOMPARE(user.name(), "Value");
    QVERIFY(user.hasNotifySignal());
    // setProperty returns false when the name is not a declared property and merely gets stored as
    // a dynamic one, so this also proves that the property can be written.
    QVERIFY(edit.setProperty("Value", 42));
    QCOMPARE(edit.text(), QStringLiteral("42"));
    QCOMPARE(edit.property("Value").toInt(), 42);
}

void TestControlsEdits::intSteps_data() {
    QTest::addColumn<EditSetup>("setup");
    QTest::addColumn<int>("increment");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    const EditSetup port = bounded(intEdit(), 1, 255);
    const EditSetup wide =
        bounded(signedEdit(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    QTest::newRow("up at the maximum stays") << port << 1 << "255" << int(Qt::Key_Up) << "255";
    QTest::newRow("up") << port << 1 << "254" << int(Qt::Key_Up) << "255";
    QTest::newRow("down at the minimum stays") << port << 1 << "1" << int(Qt::Key_Down) << "1";
    // 250 + 10 would be 260, so the step stops at the bound and still counts as a change. The
    // decimal edit refuses such a step, see the plain rows of doubleSteps.
    QTest::newRow("increment clamped") << port << 10 << "250" << int(Qt::Key_Up) << "255";
    QTest::newRow("down by the increment") << port << 10 << "250" << int(Qt::Key_Down) << "240";
    // 2147483647 + 1 does not fit an int. The step has to be limited before the sum can overflow,
    // or the value could jump to the other end of the range.
    QTest::newRow("no wrap at the 32-bit maximum")
        << wide << 1 << "2147483647" << int(Qt::Key_Up) << "2147483647";
    QTest::newRow("no wrap at the 32-bit minimum")
        << wide << 1 << "-2147483648" << int(Qt::Key_Down) << "-2147483648";
    // Equal bounds refuse a step just as they refuse a write in intValueWrite.
    QTest::newRow("bounds equal: step refused")
        << bounded(intEdit(), 0, 0) << 1 << "0" << int(Qt::Key_Up) << "0";
}

void TestControlsEdits::intSteps() {
    QFETCH(EditSetup, setup);
    QFETCH(int, increment);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, expected);

    auto edit = makeEdit(setup);
    // Valid because every row builds an integer edit; a row with isDouble set would need its own
    // way to set the increment.
    static_cast<IntNumberEdit*>(edit.get())->setIncrement(increment);
    edit->setText(start);
    QCOMPARE(edit->text(), start);
    QSignalSpy spy(edit.get(), &NumberEdit::valueChanged);
    QTest::keyClick(edit.get(), Qt::Key(key));
    QCOMPARE(edit->text(), expected);
    // A step is an act of the user: one that moves the number reports one change and marks the
    // edit as modified, and one stopped at a bound does neither.
    const bool changed = expected != start;
    QCOMPARE(spy.count(), changed ? 1 : 0);
    QCOMPARE(edit->isModified(), changed);
}

void TestControlsEdits::doubleSteps_data() {
    QTest::addColumn<bool>("incLikeStep");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("like step: 1.2 up") << true << 1.2 << int(Qt::Key_Up) << "1,50";
    QTest::newRow("like step: 1.2 down") << true << 1.2 << int(Qt::Key_Down) << "1,00";
    QTest::newRow("like step: 1.5 up") << true << 1.5 << int(Qt::Key_Up) << "2,00";
    QTest::newRow("like step: 1.5 down") << true << 1.5 << int(Qt::Key_Down) << "1,00";
    // The next multiple after 9.8 is 10.0, which is the maximum itself and so is allowed.
    QTest::newRow("like step: 9.8 up") << true << 9.8 << int(Qt::Key_Up) << "10,00";
    QTest::newRow("like step: 0.2 down") << true << 0.2 << int(Qt::Key_Down) << "0,00";
    QTest::newRow("like step: 10 up") << true << 10.0 << int(Qt::Key_Up) << "10,00";
    QTest::newRow("plain: 1.2 up") << false << 1.2 << int(Qt::Key_Up) << "1,70";
    // 9.8 + 0.5 is 10.3, above the maximum of 10. The step is dropped whole and not shortened to
    // reach 10.
    QTest::newRow("plain: 9.8 up refused") << false << 9.8 << int(Qt::Key_Up) << "9,80";
}

void TestControlsEdits::doubleSteps() {
    QFETCH(bool, incLikeStep);
    QFETCH(double, start);
    QFETCH(int, key);
    QFETCH(QString, expected);
    RussianLocale russian;

    DoubleNumberEdit edit;
    edit.setMaxValue(10);
    edit.setFracDecimals(2);
    edit.setIncrement(0.5);
    edit.setIncLikeStep(incLikeStep);
    edit.setValue(start);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(edit.text(), expected);
}

void TestControlsEdits::stepPermissions() {
    IntNumberEdit edit;
    edit.setMaxValue(10);
    QSignalSpy spy(&edit, &NumberEdit::valueChanged);
    // Turns off typing but not stepping: the arrow key still takes 0 to 1 and reports it.
    edit.setEditorEnabled(false);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    QCOMPARE(spy.count(), 1);
    // Read-only stops the arrow keys as well, so the text stays at 1. Code can still write the
    // value, as the 7 below shows, and the count stays at one because such a write is silent.
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Up);
    QCOMPARE(edit.text(), QStringLiteral("1"));
    edit.setValue(7);
    QCOMPARE(edit.text(), QStringLiteral("7"));
    QCOMPARE(spy.count(), 1);
}

// The target is an object name from Form, or Tab or Backtab for the keys. No widget has those two
// names, and the test sets the expected widget for them itself.
void TestControlsEdits::leavingField_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("blocked");

    QTest::newRow("out of range, to another edit") << "300"
                                                   << "edtOther" << true;
    QTest::newRow("out of range, to OK") << "300"
                                         << "btnOK" << true;
    QTest::newRow("out of range, to btnCancel") << "300"
                                                << "btnCancel" << false;
    QTest::newRow("in range") << "200"
                              << "edtOther" << false;
    QTest::newRow("out of range, Tab") << "300"
                                       << "Tab" << true;
    QTest::newRow("out of range, Shift+Tab") << "300"
                                             << "Backtab" << true;
    QTest::newRow("in range, Tab") << "200"
                                   << "Tab" << false;
}

void TestControlsEdits::leavingField() {
    QFETCH(QString, value);
    QFETCH(QString, target);
    QFETCH(bool, blocked);

    Form form;
    QVERIFY(form.ready());
    form.edit->setFocus();
    QTest::keyClicks(form.edit, value);
    QCOMPARE(form.edit->text(), value);
    // Finds nothing for the two key rows, which is why both branches below assign next before it
    // is used.
    QWidget* next = form.window.findChild<QWidget*>(target);
    if (target == QLatin1String("Tab")) {
        next = form.ok;
        QTest::keyClick(form.edit, Qt::Key_Tab);
    } else if (target == QLatin1String("Backtab")) {
        next = form.other;
        QTest::keyClick(form.edit, Qt::Key_Backtab);
    } else {
        next->setFocus(Qt::TabFocusReason);
    }
    if (blocked) {
        // Comparing the whole list also proves that the message came once. A second one could come
        // from the focus being sent back to the edit.
        QCOMPARE(messages, QStringList{QStringLiteral("Введено некорректное число!|16|0")});
        QCOMPARE(QApplication::focusWidget(), form.edit);
        // The bad number is kept and selected, so the user can see it or type over it.
        QCOMPARE(form.edit->selectedText(), value);
    } else {
        QVERIFY(messages.isEmpty());
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestControlsEdits::clickLeavingInvalidFieldDoesNotPress() {
    Form form;
    QVERIFY(form.ready());
    QSignalSpy clicks(form.ok, &QPushButton::clicked);
    form.edit->setFocus();
    QTest::keyClicks(form.edit, QStringLiteral("300"));
    // The press moves the focus to OK, the edit refuses to let it go and takes the focus back. The
    // press must be dropped along the way, or the dialog would be accepted with 300 in the field.
    QTest::mouseClick(form.ok, Qt::LeftButton);
    QCOMPARE(messages.size(), 1);
    QCOMPARE(QApplication::focusWidget(), form.edit);
    QCOMPARE(clicks.count(), 0);
    // A button left drawn as pressed would show that its press was never finished.
    QVERIFY(!form.ok->isDown());
    // Lets events queued by the refusal run before the next click.
    QTest::qWait(0);
    // With a good number the same click goes through, so the refusal has left nothing behind that
    // blocks the button.
    form.edit->setValue(20);
    QTest::mouseClick(form.ok, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void TestControlsEdits::leavingForAnotherWindow() {
    Form form;
    QVERIFY(form.ready());
    form.edit->setFocus();
    QTest::keyClicks(form.edit, QStringLiteral("300"));
    // Going to another window is not leaving the field: the form keeps 300 and shows no message,
    // although the edit has lost the keyboard focus.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    QVERIFY(messages.isEmpty());
}

// Switching the page hides the edit: it lets the focus go without a message.
void TestControlsEdits::leavingHiddenPage() {
    QTabWidget tabs;
    // Made without a parent; addTab below makes the tab widget its owner.
    auto* first = new QWidget;
    auto* edit = new IntNumberEdit(first);
    edit->setMaxValue(255);
    auto* second = new QWidget;
    auto* other = new QLineEdit(second);
    tabs.addTab(first, QStringLiteral("1"));
    tabs.addTab(second, QStringLiteral("2"));
    tabs.show();
    tabs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tabs));
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("300"));
    // The page is changed from code, so there is no user action to refuse. The focus must end on
    // the edit of the second page even though 300 is out of bounds.
    tabs.setCurrentIndex(1);
    QVERIFY(messages.isEmpty());
    QCOMPARE(tabs.currentIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), other);
}

// A switch of the page by the user is one more way of leaving the field:
// out of the bounds it is refused, with the message once.
void TestControlsEdits::tabSwitchLeavesTheField_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("out of range, click on a tab") << "300"
                                                  << "click" << true;
    QTest::newRow("out of range, Ctrl+Tab") << "300"
                                            << "Ctrl+Tab" << true;
    QTest::newRow("out of range, Ctrl+Shift+Tab") << "300"
                                                  << "Ctrl+Shift+Tab" << true;
    QTest::newRow("out of range, Ctrl+PgDown") << "300"
                                               << "Ctrl+PgDown" << true;
    QTest::newRow("in range, click on a tab") << "200"
                                              << "click" << false;
    QTest::newRow("in range, Ctrl+Tab") << "200"
                                        << "Ctrl+Tab" << false;
}

void TestControlsEdits::tabSwitchLeavesTheField() {
    QFETCH(QString, value);
    QFETCH(QString, how);
    QFETCH(bool, blocked);
    MultiRowTabWidget tabs;
    auto* first = new QWidget;
    auto* edit = new IntNumberEdit(first);
    edit->setMaxValue(255);
    (new QVBoxLayout(first))->addWidget(edit);
    auto* second = new QWidget;
    auto* other = new QLineEdit(second);
    (new QVBoxLayout(second))->addWidget(other);
    tabs.addTab(first, QStringLiteral("1"));
    tabs.addTab(second, QStringLiteral("2"));
    tabs.show();
    tabs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tabs));
    edit->setFocus();
    QTest::keyClicks(edit, value);

    // The place of a tab is given in the coordinates of the tab widget, so the click maps it into
    // the bar. The keys go to the edit, which has the focus, and not to the tabs. Shift with Tab
    // is sent as Backtab, the key Qt reports for it.
    QWidget* bar = tabs.tabBar();
    if (how == QLatin1String("click"))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->mapFrom(&tabs, tabs.tabRect(1).center()));
    else if (how == QLatin1String("Ctrl+Tab"))
        QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
    else if (how == QLatin1String("Ctrl+Shift+Tab"))
        QTest::keyClick(edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    else
        QTest::keyClick(edit, Qt::Key_PageDown, Qt::ControlModifier);

    if (blocked) {
        // A refused switch must leave everything as it was: one message, the first page, the focus
        // in the edit and its text unchanged.
        QCOMPARE(messages, QStringList{QStringLiteral("Введено некорректное число!|16|0")});
        QCOMPARE(tabs.currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), value);
    } else {
        QVERIFY(messages.isEmpty());
        QCOMPARE(tabs.currentIndex(), 1);
        // A click leaves the focus on the tabs; the keys take it into the page.
        QCOMPARE(QApplication::focusWidget(), how == QLatin1String("click") ? bar : other);
    }
}

// Entering with Tab selects the number so that typing replaces it, while a click places the cursor
// and leaves it unselected.
void TestControlsEdits::tabSelectsClickDoesNot() {
    Form form;
    QVERIFY(form.ready());
    form.edit->setValue(123);
    form.other->setFocus();
    QTest::keyClick(form.other, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.edit);
    QCOMPARE(form.edit->selectedText(), QStringLiteral("123"));
    // Clears the selection by leaving the field, so that the check after the click cannot be
    // answered by what Tab selected. 123 is within the bounds, so the focus may go.
    form.other->setFocus();
    QVERIFY(!form.edit->hasSelectedText());
    // Close to the left edge, on the text and away from the button at the right.
    QTest::mouseClick(form.edit, Qt::LeftButton, {}, QPoint(4, form.edit->height() / 2));
    QCOMPARE(QApplication::focusWidget(), form.edit);
    QVERIFY(!form.edit->hasSelectedText());
}

void TestControlsEdits::diagonalSpinHalves_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("expected");

    QTest::newRow("upper left") << "upper"
                                << "6";
    QTest::newRow("lower right") << "lower"
                                 << "4";
    // A point on the dividing line itself counts as the upper half, so 5 goes up to 6.
    QTest::newRow("on the diagonal") << "diagonal"
                                     << "6";
}

void TestControlsEdits::diagonalSpinHalves() {
    QFETCH(QString, where);
    QFETCH(QString, expected);

    Form form;
    QVERIFY(form.ready());
    form.edit->setValue(5);
    form.other->setFocus();
    DiagonalSpinButton* spin = form.edit->SpinButton();
    QVERIFY(spin && spin->isVisible());
    // The button does not take the focus itself. A click on it puts the focus in the edit, which
    // is checked below after starting from the other field.
    QCOMPARE(spin->focusPolicy(), Qt::NoFocus);
    // The diagonal runs from the lower left to the upper right corner, so at x it is at y = h - h
    // * x / w. For a button 17 by 17, x is 8 and y is 17 - 8 = 9.
    const int w = spin->width();
    const int h = spin->height();
    QPoint point = upperLeft(spin);
    if (where == QLatin1String("lower"))
        point = lowerRight(spin);
    else if (where == QLatin1String("diagonal"))
        point = QPoint(w / 2, h - h * (w / 2) / w);
    QTest::mouseClick(spin, Qt::LeftButton, {}, point);
    QCOMPARE(form.edit->text(), expected);
    QCOMPARE(QApplication::focusWidget(), form.edit);
    QCOMPARE(spin->State(), DiagonalSpinButton::Released);
}

// One step at once, the next after the initial delay, then at the repeat
// interval; dragging off the half stops it and shows the button released.
void TestControlsEdits::diagonalSpinRepeats() {
    Form form;
    QVERIFY(form.ready());
    form.edit->setValue(5);
    DiagonalSpinButton* spin = form.edit->SpinButton();
    // There is one repeat timer for all buttons, with the pressed button as its handler.
    QTimer* timer = RepeatTimer::timer();

    QTest::mousePress(spin, Qt::LeftButton, {}, upperLeft(spin));
    QCOMPARE(form.edit->text(), QStringLiteral("6"));
    QCOMPARE(spin->State(), DiagonalSpinButton::UpPressed);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), RepeatTimer::initialDelay());
    QCOMPARE(RepeatTimer::handler(), spin);

    // The tick is called directly, so the test does not wait for real time. The first tick changes
    // the interval from the initial delay to the faster repeat.
    RepeatTimer::handler()->tick();
    QCOMPARE(form.edit->text(), QStringLiteral("7"));
    QCOMPARE(timer->interval(), RepeatTimer::repeatInterval());
    RepeatTimer::handler()->tick();
    QCOMPARE(form.edit->text(), QStringLiteral("8"));

    sendMouseMove(spin, lowerRight(spin));
    QCOMPARE(spin->State(), DiagonalSpinButton::Released);
    QVERIFY(!timer->isActive());
    QVERIFY(!RepeatTimer::handler());
    // Coming back to the half with the button still down does not start the steps again; a new
    // press is needed.
    sendMouseMove(spin, upperLeft(spin));
    QCOMPARE(spin->State(), DiagonalSpinButton::Released);
    // The step belongs to the press here, so the release adds nothing and the text stays at 8.
    QTest::mouseRelease(spin, Qt::LeftButton, {}, upperLeft(spin));
    QCOMPARE(form.edit->text(), QStringLiteral("8"));
}

// A plus button reports on release, and while held at every tick.
void TestControlsEdits::plusButtonStepsOnRelease() {
    Form form;
    QVERIFY(form.ready());
    // Replaces the diagonal button with the minus and plus pair, so the pair has to be fetched
    // after this call.
    form.edit->setUpDownType(udtMinusAndPlus);
    form.edit->setValue(5);
    PlusOrMinusButton* plus = form.edit->ButtonPair()->PlusButton();
    PlusOrMinusButton* minus = form.edit->ButtonPair()->MinusButton();

    // The press alone leaves 5. Two ticks make it 6 and 7, and the release adds one more for 8, so
    // holding and letting go gives one step more than there were ticks.
    QTest::mousePress(plus, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(form.edit->text(), QStringLiteral("5"));
    QVERIFY(plus->isPressed());
    QCOMPARE(RepeatTimer::timer()->interval(), RepeatTimer::initialDelay());
    RepeatTimer::handler()->tick();
    QCOMPARE(form.edit->text(), QStringLiteral("6"));
    QCOMPARE(RepeatTimer::timer()->interval(), RepeatTimer::repeatInterval());
    RepeatTimer::handler()->tick();
    QCOMPARE(form.edit->text(), QStringLiteral("7"));
    QTest::mouseRelease(plus, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(form.edit->text(), QStringLiteral("8"));
    QVERIFY(!plus->isPressed());
    QVERIFY(!RepeatTimer::timer()->isActive());

    QTest::mouseClick(minus, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(form.edit->text(), QStringLiteral("7"));
    QCOMPARE(QApplication::focusWidget(), form.edit);
}

void TestControlsEdits::disabledEdit() {
    Form form;
    QVERIFY(form.ready());
    form.edit->setValue(5);
    DiagonalSpinButton* spin = form.edit->SpinButton();
    // A point inside the upper left half, in proportion to the size, where the up arrow is
    // painted; for a button 17 by 17 it is (5, 5). Its colour tells whether the arrow is drawn as
    // enabled or disabled.
    const QPoint arrow(5 * spin->width() / 17, 5 * spin->height() / 17);
    QCOMPARE(spin->grab().toImage().pixelColor(arrow), spin->palette().color(QPalette::ButtonText));

    form.edit->setEnabled(false);
    // The button follows the state of the edit, ignores the click and paints its arrow in the Dark
    // colour.
    QVERIFY(!spin->isEnabled());
    QTest::mouseClick(spin, Qt::LeftButton, {}, upperLeft(spin));
    QCOMPARE(form.edit->text(), QStringLiteral("5"));
    QCOMPARE(spin->grab().toImage().pixelColor(arrow), spin->palette().color(QPalette::Dark));
}

void TestControlsEdits::buttonLayout() {
    IntNumberEdit edit;
    edit.resize(120, 24);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // Choosing the type does not show the buttons, so no room is taken from the text yet.
    edit.setUpDownType(udtMinusAndPlus);
    QCOMPARE(edit.textMargins().right(), 0);
    edit.setUpDownButtons(true);
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    // The buttons are squares that fill the height inside the frame. With a frame of 2 and a
    // height of 24 the side is 20: plus starts at 120 - 2 - 20 = 98, minus at 78, and the text
    // gives up 40 on the right.
    const int side = edit.height() - 2 * frame;
    PlusOrMinusButton* minus = edit.ButtonPair()->MinusButton();
    PlusOrMinusButton* plus = edit.ButtonPair()->PlusButton();
    QCOMPARE(plus->geometry(), QRect(edit.width() - frame - side, frame, side, side));
    QCOMPARE(minus->geometry(), QRect(edit.width() - frame - 2 * side, frame, side, side));
    QCOMPARE(edit.textMargins().right(), 2 * side);

    // The buttons follow a resize; with the same frame of 2 the side becomes 26.
    edit.resize(150, 30);
    QCOMPARE(plus->width(), 30 - 2 * frame);
    edit.setUpDownType(udtDiagonalSpin);
    // The pair is gone after the change of type, so the minus and plus pointers taken above must
    // not be used from here on.
    QVERIFY(!edit.ButtonPair());
    QCOMPARE(edit.Buttons().size(), 1);
    QCOMPARE(edit.textMargins().right(), 30 - 2 * frame);
    // Hiding the buttons gives their room back to the text.
    edit.setUpDownButtons(false);
    QCOMPARE(edit.textMargins().right(), 0);
}

// The delays in the rows fit 250 * (setting + 1), so 3 gives 1000. The intervals fit 400 - 12 *
// speed, so 15 gives 400 - 180 = 220 and 31 gives 28.
void TestControlsEdits::repeatTiming_data() {
    QTest::addColumn<int>("delaySetting");
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("speedSetting");
    QTest::addColumn<int>("interval");

    QTest::newRow("slowest") << 0 << 250 << 0 << 400;
    QTest::newRow("middle") << 1 << 500 << 15 << 220;
    QTest::newRow("fastest") << 3 << 1000 << 31 << 28;
}

void TestControlsEdits::repeatTiming() {
    QFETCH(int, delaySetting);
    QFETCH(int, delay);
    QFETCH(int, speedSetting);
    QFETCH(int, interval);

    QCOMPARE(repeatDelayForSetting(delaySetting), delay);
    // The way back from the delay must give the setting it came from, because the timer's own
    // delay is found through both functions below.
    QCOMPARE(keyboardDelaySettingFromDelay(delay), delaySetting);
    QCOMPARE(repeatIntervalForSpeed(speedSetting), interval);
    // What the platform reports is what the shared timer uses.
    const int reportedDelay =
        QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold);
    const int reportedRate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
    // The reported delay is turned into a setting and back, so the timer uses one of the delays a
    // setting can stand for and not the raw figure. The repeat rate goes through a speed setting
    // in the same way.
    QCOMPARE(RepeatTimer::initialDelay(),
             repeatDelayForSetting(keyboardDelaySettingFromDelay(reportedDelay)));
    QCOMPARE(RepeatTimer::repeatInterval(),
             repeatIntervalForSpeed(keyboardSpeedSettingFromRate(reportedRate)));
}

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because a Q_OBJECT class defined in a source file needs its generated code in the same file.
QTEST_MAIN(TestControlsEdits)
#include "tst_controls_edits.moc"

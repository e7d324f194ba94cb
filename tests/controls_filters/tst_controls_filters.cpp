/*
 * Drives real line edits through NumericFilter and DecimalFilter and checks what a refused edit
 * leaves behind: the old text, caret and selection, and no change signal. Text arrives by key
 * clicks, clipboard, context menu, input method and direct insert() calls, so each way in is
 * covered. Single-edit tests mostly build a FilteredEdit, which attaches a filter by rule name and
 * counts signals; the grid tests install filters from the editorCreated signal instead. Rows that
 * type a decimal comma need a RussianLocale alive during the typing. The paste tests set the
 * shared clipboard themselves before they read it.
 */
#include "controls/InputFilters.h"
#include "platform/StringGrid.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace ecr;

namespace {

// The filter settings of the pages' fields.
enum class Rules { FourDigits, Password, Leading, Empty, Tax, Percent };

// The returned pointers are dropped on purpose: a filter becomes a child of its edit, where
// findChildren<EditFilter*>() later finds it. The edit therefore has to outlive any use of the
// filter, and nobody else may delete the filter through a kept pointer.
void attach(QLineEdit* edit, Rules rules) {
    switch (rules) {
    case Rules::FourDigits:
        new NumericFilter(edit, {.maxIntDigits = 4});
        break;
    case Rules::Password:
        new NumericFilter(edit, {.maxIntDigits = 4, .allowLeadingZeros = true});
        break;
    // Same settings as FourDigits, since leading zeros are refused unless allowLeadingZeros is
    // set.
    case Rules::Leading:
        new NumericFilter(edit, {.maxIntDigits = 4});
        break;
    case Rules::Empty:
        new NumericFilter(edit,
                          {.maxIntDigits = 12, .allowLeadingZeros = true, .allowEmpty = true});
        break;
    case Rules::Tax:
        new NumericFilter(edit, {.maxIntDigits = 2, .maxFracDigits = 2});
        break;
    // Three integer digits alone would let 999 through, so the bounds 0 and 100 do the real
    // limiting: 101 has a legal shape but is refused by its value.
    case Rules::Percent:
        new DecimalFilter(edit, {.maxIntDigits = 3, .maxFracDigits = 2}, 0, 100);
        break;
    }
}

// A shown edit with a filter and spies on both change signals.
struct FilteredEdit {
    // The text is set before the filter is attached, so a test can start from any content. The
    // spies already exist when this body runs, so a non-empty starting text counts as one
    // textChanged; tests that count changes from such a start clear the spy first.
    explicit FilteredEdit(Rules rules, const QString& text = QString()) {
        edit.setText(text);
        attach(&edit, rules);
        edit.show();
        edit.setFocus();
    }
    int changes() const { return static_cast<int>(changed.count()); }
    int edits() const { return static_cast<int>(edited.count()); }

    // Must stay declared before the two spies: members are initialised in order of declaration,
    // and both spies connect to this edit.
    QLineEdit edit;
    QSignalSpy changed{&edit, &QLineEdit::textChanged};
    QSignalSpy edited{&edit, &QLineEdit::textEdited};
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for its
// namesake. Rename the two together, or the test loses its rows.
class TestControlsFilters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void rejectedKeepsCaretAndSelection_data();
    void rejectedKeepsCaretAndSelection();
    void deletingLastCharacter_data();
    void deletingLastCharacter();
    void oneNotificationPerAcceptedChange();
    void leavingByTabFinishesEditing_data();
    void leavingByTabFinishesEditing();
    void programTextIsNotChecked();
    void paste_data();
    void paste();
    void contextMenuPaste();
    void inputMethodCommit_data();
    void inputMethodCommit();
    void editsOutsideEventsAreUndone();
    void destroyingFilterUnhooks();
    void gridColumnsHaveTheirOwnFilters();
    void gridDecimalColumn();
};

void TestControlsFilters::typing_data() {
    QTest::addColumn<int>("rules");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // The enumerator travels through the table as an int and is cast back in typing().
    const auto row = [](const char* name, Rules rules, const char* typed, const char* expected) {
        QTest::newRow(name) << int(rules) << QString::fromUtf8(typed)
                            << QString::fromUtf8(expected);
    };
    row("four digits", Rules::FourDigits, "12345", "1234");
    row("letters and minus", Rules::FourDigits, "1a-2", "12");
    // 0 is accepted; 7 would make 07, so that key alone is undone and 0 stays.
    row("leading zero undone", Rules::Leading, "07", "0");
    row("leading zeros allowed", Rules::Password, "0007", "0007");
    // A separator needs a digit before it. The comma is refused in the empty field, then 5 goes in
    // as the first digit.
    row("separator first", Rules::Tax, ",5", "5");
    row("second separator", Rules::Tax, "1,,5", "1,5");
    // Only the refused key is lost, not what follows it: the point is undone, then 5 lands right
    // after 1 and gives 15.
    row("point is not the separator", Rules::Tax, "1.5", "15");
    // These rules set no maxFracDigits, so the separator itself is refused.
    row("separator without fraction", Rules::FourDigits, "1,", "1");
    row("tax two and two", Rules::Tax, "12,345", "12,34");
    row("percent 100", Rules::Percent, "100", "100");
    row("percent 99,99", Rules::Percent, "99,99", "99,99");
    // 100, and 100,0 are still worth exactly 100 and pass; the final 1 would make 100,01, which is
    // above the upper bound.
    row("percent 100,01", Rules::Percent, "100,01", "100,0");
    row("percent 101", Rules::Percent, "101", "10");
    row("percent third fraction digit", Rules::Percent, "99,999", "99,99");
}

void TestControlsFilters::typing() {
    QFETCH(int, rules);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    // Declared before the edit so that it outlasts it: the rows count on the comma being the
    // decimal separator.
    const RussianLocale russian;
    FilteredEdit f{Rules(rules)};
    QTest::keyClicks(&f.edit, typed);
    QCOMPARE(f.edit.text(), expected);
    // A refused key must not leave the caret displaced, so after the last key it stands behind the
    // last accepted character.
    QCOMPARE(f.edit.cursorPosition(), expected.size());
}

void TestControlsFilters::rejectedKeepsCaretAndSelection_data() {
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QChar>("key");

    // A digit typed inside a full field would give 12534, five digits, so it is refused just as it
    // is at the end.
    QTest::newRow("caret inside") << 2 << 2 << QChar('5');
    QTest::newRow("caret at end") << 4 << 4 << QChar('9');
    // Without the filter x would replace the selected 23 and leave 1x4. Undoing it has to bring
    // back both the characters and the selection.
    QTest::newRow("selection, caret right") << 1 << 3 << QChar('x');
    QTest::newRow("selection, caret left") << 3 << 1 << QChar(',');
}

void TestControlsFilters::rejectedKeepsCaretAndSelection() {
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QChar, key);

    FilteredEdit f(Rules::FourDigits, "1234");
    f.edit.setCursorPosition(anchor);
    // Selects from anchor to caret while keeping the direction. With anchor 3 and caret 1 the step
    // is -2, so the caret ends on the left side of the selection; for equal values nothing is
    // selected.
    f.edit.cursorForward(true, caret - anchor);
    const QString selected = f.edit.selectedText();
    // Drops the textChanged caused by the starting text, so the count below covers the key alone.
    f.changed.clear();
    QTest::keyClick(&f.edit, key.toLatin1());
    QCOMPARE(f.edit.text(), QString("1234"));
    QCOMPARE(f.edit.cursorPosition(), caret);
    QCOMPARE(f.edit.selectedText(), selected);
    QCOMPARE(f.changes(), 0);
}

void TestControlsFilters::deletingLastCharacter_data() {
    QTest::addColumn<int>("rules");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("changes");

    // Backspace would empty the field, so 7 comes back and neither signal is emitted.
    QTest::newRow("empty not allowed") << int(Rules::FourDigits) << "7" << 0;
    QTest::newRow("empty allowed") << int(Rules::Empty) << "" << 1;
}

void TestControlsFilters::deletingLastCharacter() {
    QFETCH(int, rules);
    QFETCH(QString, expected);
    QFETCH(int, changes);

    FilteredEdit f{Rules(rules), "7"};
    f.changed.clear();
    QTest::keyClick(&f.edit, Qt::Key_Backspace);
    QCOMPARE(f.edit.text(), expected);
    // One expected value serves both rows: a restored 7 comes back selected, ready to be
    // overtyped, and an emptied field has nothing to select.
    QCOMPARE(f.edit.selectedText(), expected); // all of it selected
    QCOMPARE(f.changes(), changes);
    // This spy needs no clearing, because setText() emits textChanged but not textEdited.
    QCOMPARE(f.edits(), changes);
}

void TestControlsFilters::oneNotificationPerAcceptedChange() {
    const RussianLocale russian;
    FilteredEdit f(Rules::Percent);
    QSignalSpy caret(&f.edit, &QLineEdit::cursorPositionChanged);
    QSignalSpy selection(&f.edit, &QLineEdit::selectionChanged);
    QTest::keyClicks(&f.edit, "5x0,,2"); // x and the second comma are undone
    QCOMPARE(f.edit.text(), QString("50,2"));
    // Six keys, four accepted: 5, then 50, then 50, with its comma, then 50,2. The two refused
    // keys must not show up as a change followed by a change back.
    QCOMPARE(f.changes(), 4);
    QCOMPARE(f.edits(), 4);
    QCOMPARE(f.changed.last().at(0).toString(), QString("50,2"));
    QCOMPARE(caret.count(), 4);

    // Keys that do not change the text notify nothing but the caret's moves.
    QTest::keyClick(&f.edit, Qt::Key_Left);
    QTest::keyClick(&f.edit, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(&f.edit, Qt::Key_End);
    QCOMPARE(f.changes(), 4);
    // Four moves from typing, plus one each for Left, Shift+Home and End.
    QCOMPARE(caret.count(), 7);
    // Shift+Home makes a selection and End drops it, which is two signals; the typing before added
    // none.
    QCOMPARE(selection.count(), 2);
    QTest::keyClick(&f.edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(selection.count(), 3);

    // Enter still reaches the edit's own signal.
    QSignalSpy returns(&f.edit, &QLineEdit::returnPressed);
    QTest::keyClick(&f.edit, Qt::Key_Return);
    QCOMPARE(returns.count(), 1);
}

void TestControlsFilters::leavingByTabFinishesEditing_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
}

// The window holds just two edits, so the focus chain leads from the first to the second in either
// direction and both rows expect the same target. It also shows that the filter lets the key
// through to focus handling.
void TestControlsFilters::leavingByTabFinishesEditing() {
    QFETCH(int, key);
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    attach(edit, Rules::FourDigits);
    window.show();
    window.activateWindow();
    // Focus and the editingFinished signal depend on an active window, so the test waits for
    // activation before it sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClicks(edit, "12");
    QSignalSpy finished(edit, &QLineEdit::editingFinished);
    QTest::keyClick(edit, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(finished.count(), 1);
}

// The text breaks the rules twice, with letters and with too many digits, yet it stays: text set
// by the program is accepted as it is. It counts as a change but not as an edit by the user.
void TestControlsFilters::programTextIsNotChecked() {
    FilteredEdit f(Rules::FourDigits);
    f.edit.setText("abc,99999");
    QCOMPARE(f.edit.text(), QString("abc,99999"));
    QCOMPARE(f.changes(), 1);
    QCOMPARE(f.edits(), 0);
}

void TestControlsFilters::paste_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("expected");

    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("ctrl+v good") << "34" << int(Qt::Key_V) << ctrl << "1234";
    // A paste is taken or refused as a whole. The 3 would have been fine by itself, but 123a is
    // not, so the field goes back to 12.
    QTest::newRow("ctrl+v letters") << "3a" << int(Qt::Key_V) << ctrl << "12";
    // Not cut down to the free room: 12345 has five digits, so even 3 and 4 are not kept.
    QTest::newRow("ctrl+v too long") << "345" << int(Qt::Key_V) << ctrl << "12";
    QTest::newRow("shift+insert bad") << "-3" << int(Qt::Key_Insert) << shift << "12";
    QTest::newRow("shift+insert good") << "9" << int(Qt::Key_Insert) << shift << "129";
}

void TestControlsFilters::paste() {
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, expected);

    FilteredEdit f(Rules::FourDigits, "12");
    f.changed.clear();
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(&f.edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.edit.text(), expected);
    // A refused paste leaves 12 and must be silent; an accepted one counts once, however many
    // characters it brings.
    QCOMPARE(f.changes(), expected == "12" ? 0 : 1);
}

void TestControlsFilters::contextMenuPaste() {
    FilteredEdit f(Rules::FourDigits, "12");
    f.changed.clear();
    // With everything selected, pasting x would replace the whole text, so both the text and the
    // selection have to be restored.
    f.edit.selectAll();
    QGuiApplication::clipboard()->setText("x");
    bool triggered = false;
    // Queued before the event is sent, because triggered is checked as soon as sendEvent()
    // returns. The lambda thus has to run from the menu's own event loop, inside that call.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            // Compared by its beginning because Qt appends the shortcut to the caption. The test
            // therefore needs Qt's untranslated menu texts.
            if (action->text().startsWith("&Paste")) {
                action->trigger();
                triggered = true;
            }
        }
        // Triggering the action from code does not dismiss the popup, so it is closed here to let
        // the menu's loop end.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            f.edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&f.edit, &event);
    QVERIFY(triggered);
    QCOMPARE(f.edit.text(), QString("12"));
    QCOMPARE(f.edit.selectedText(), QString("12"));
    QCOMPARE(f.changes(), 0);
}

void TestControlsFilters::inputMethodCommit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("accepted") << "12"
                              << "3"
                              << "123";
    QTest::newRow("fifth digit") << "1234"
                                 << "5"
                                 << "1234";
    QTest::newRow("letter") << "12"
                            << "ж"
                            << "12";
}

// Text committed by an input method arrives without key presses, so a filter that watched only
// keys would miss it. The event is sent, not posted, so the outcome can be checked at once.
void TestControlsFilters::inputMethodCommit() {
    QFETCH(QString, text);
    QFETCH(QString, commit);
    QFETCH(QString, expected);

    FilteredEdit f(Rules::FourDigits, text);
    f.changed.clear();
    QInputMethodEvent event;
    event.setCommitString(commit);
    QApplication::sendEvent(&f.edit, &event);
    QCOMPARE(f.edit.text(), expected);
    QCOMPARE(f.changes(), expected == text ? 0 : 1);
}

// insert() called from code changes the text with no event for the filter to act on. The undo
// comes a little later, from the event loop, which is why the checks wait for it.
void TestControlsFilters::editsOutsideEventsAreUndone() {
    FilteredEdit f(Rules::FourDigits, "12");
    f.edit.insert("x");
    QTRY_COMPARE(f.edit.text(), QString("12"));
    f.edit.insert("3");
    // Gives a pending undo its chance to run, so that 123 is known to be kept and not merely not
    // yet undone.
    QCoreApplication::processEvents();
    QCOMPARE(f.edit.text(), QString("123"));

    // A quiet text from the program is what such an undo goes back to.
    {
        const QSignalBlocker quiet(&f.edit);
        f.edit.setText("77");
    }
    // The blocked signal told nobody about 77. update() queues a repaint and processEvents()
    // delivers it, so the edit receives an event while it holds 77; the next undo must return
    // there and not to 123.
    f.edit.update();
    QCoreApplication::processEvents();
    f.edit.insert("-");
    QTRY_COMPARE(f.edit.text(), QString("77"));
}

void TestControlsFilters::destroyingFilterUnhooks() {
    FilteredEdit f(Rules::FourDigits, "12");
    f.changed.clear();
    EditFilter::destroyFilters(&f.edit);
    // The filters have to be gone on return, not merely scheduled for deletion: the grid attaches
    // a new filter right after this call.
    QVERIFY(f.edit.findChildren<EditFilter*>().isEmpty());
    QTest::keyClicks(&f.edit, "ab");
    QCOMPARE(f.edit.text(), QString("12ab"));
    QCOMPARE(f.changes(), 2);
}

namespace {

// A cashiers-like grid: names limited to the title cell's length, passwords
// and taxpayer numbers filtered, set up per cell as the pages do it.
struct PasswordGrid {
    // Columns count from 1 in the handler, and the limits are set before any editor can open,
    // since it reads them back. Connecting before the grid is shown makes sure the first editor is
    // set up too.
    PasswordGrid() {
        grid.setDataColumns(3);
        grid.setGridRowCount(3);
        grid.setColumnMaxLength(1, 5);
        grid.setColumnMaxLength(2, 4);
        QObject::connect(&grid, &StringGrid::editorCreated, &grid,
                         [this](QLineEdit* editor, int col, int) {
                             // Clears what an earlier cell may have left on the editor, both
                             // filters and length limit. Without this, a name cell could inherit
                             // the digits-only rule of a password cell.
                             EditFilter::destroyFilters(editor);
                             editor->setMaxLength(DefaultEditMaxLength);
                             if (col == 1)
                                 editor->setMaxLength(grid.columnMaxLength(1));
                             else if (col == 2)
                                 new NumericFilter(editor, {.maxIntDigits = grid.columnMaxLength(2),
                                                            .allowLeadingZeros = true,
                                                            .allowEmpty = true});
                             else if (col == 3)
                                 new NumericFilter(editor, {.maxIntDigits = 12,
                                                            .allowLeadingZeros = true,
                                                            .allowEmpty = true});
                         });
        grid.show();
        grid.setFocus();
    }

    // Opens a cell for typing. An editor that is still open is confirmed with Return first, and
    // the event loop then runs whatever that has queued before the current cell moves. F2 starts
    // editing, and End drops any selection so that typed text is appended. Returns null if no
    // editor opened.
    QLineEdit* edit(int col, int row) {
        if (grid.editor()) {
            QTest::keyClick(grid.editor(), Qt::Key_Return);
            QCoreApplication::processEvents();
        }
        grid.setCurrentCell(col, row);
        QTest::keyClick(&grid, Qt::Key_F2);
        if (grid.editor())
            QTest::keyClick(grid.editor(), Qt::Key_End);
        return grid.editor();
    }

    StringGrid grid;
    QSignalSpy changes{&grid, &StringGrid::editTextChanged};
};

} // namespace

void TestControlsFilters::gridColumnsHaveTheirOwnFilters() {
    PasswordGrid g;
    // The pointer is good only until the next edit() call, which closes this editor, so it is
    // fetched again for each cell.
    QLineEdit* editor = g.edit(2, 1);
    QTest::keyClicks(editor, "12a345");
    QCOMPARE(editor->text(), QString("1234"));
    QCOMPARE(g.grid.cell(2, 1), QString("1234"));
    // Six keys were typed, but a and the fifth digit 5 were refused, and the grid must not report
    // those.
    QCOMPARE(g.changes.count(), 4);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(g.grid.cell(2, 1), QString()); // an empty password is accepted
    QCOMPARE(g.changes.count(), 8);

    editor = g.edit(1, 1);
    // This column has only the length limit, so letters pass and the text stops at five
    // characters: ab12c.
    QVERIFY(editor->findChildren<EditFilter*>().isEmpty());
    QTest::keyClicks(editor, "ab12cdef");
    QCOMPARE(g.grid.cell(1, 1), QString("ab12c"));

    editor = g.edit(3, 2);
    // Exactly one filter shows that setting up a cell does not add to filters from earlier ones.
    QCOMPARE(editor->findChildren<EditFilter*>().size(), 1);
    QTest::keyClicks(editor, "1234567890123");
    QCOMPARE(g.grid.cell(3, 2), QString("123456789012"));

    editor = g.edit(2, 2);
    QTest::keyClicks(editor, "98765");
    QCOMPARE(g.grid.cell(2, 2), QString("9876"));

    // A key typed on a cell starts editing and is filtered like any other.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The letter opens the editor and is then refused, so the cell keeps 9876.
    QTest::keyClick(&g.grid, 'x');
    QVERIFY(g.grid.editor());
    QCOMPARE(g.grid.cell(2, 2), QString("9876"));
    // The old value must have come back selected, so 5 replaces it. With the caret merely at the
    // end, 98765 would have been refused and the cell would still hold 9876.
    QTest::keyClick(g.grid.editor(), '5');
    QCOMPARE(g.grid.cell(2, 2), QString("5"));
}

void TestControlsFilters::gridDecimalColumn() {
    const RussianLocale russian;
    StringGrid grid;
    grid.setDataColumns(1);
    grid.setGridRowCount(2);
    grid.setCell(1, 1, "12");
    QObject::connect(&grid, &StringGrid::editorCreated, &grid, [](QLineEdit* editor, int col, int) {
        EditFilter::destroyFilters(editor);
        editor->setMaxLength(DefaultEditMaxLength);
        if (col == 1)
            new NumericFilter(editor, {.maxIntDigits = 2, .maxFracDigits = 2});
    });
    QSignalSpy changes(&grid, &StringGrid::editTextChanged);
    grid.show();
    grid.setCurrentCell(1, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    QLineEdit* editor = grid.editor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, ",505");
    QCOMPARE(grid.cell(1, 1), QString("12,50"));
    // The comma, 5 and 0 are accepted; the last 5 would be a third fraction digit.
    QCOMPARE(changes.count(), 3);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete); // the field may not become empty
    QCOMPARE(editor->text(), QString("12,50"));
    QCOMPARE(editor->selectedText(), QString("12,50"));
    QCOMPARE(changes.count(), 3);
    // Escape drops the accepted edits as well, returning the cell to the 12 it had before F2.
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(grid.cell(1, 1), QString("12"));
}

QTEST_MAIN(TestControlsFilters)
#include "tst_controls_filters.moc"

/*
 * Checks the helpers that fill and read combo boxes, set widgets without signals, find a widget by
 * handle, keep tree check states and filter typed numbers, along with two widgets that work out
 * their own size hints. Size tests put a plain Qt widget through the same steps and compare the
 * hints, so no pixel numbers are stored that a font or platform could change. Tests of silence
 * attach QSignalSpy objects before the helper is called and expect a count of zero. Widgets are
 * local to each run, so none carries state into the next.
 */
#include "framework/ControlHelpers.h"
#include "framework/DropDownList.h"
#include "platform/CaptionLabel.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace ecr;

// Qt Test runs the private slots as tests, and takes a slot named X_data as the source of rows for
// X, which then runs once per row. The two names must therefore change together.
class TestFormHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void comboFillingSelectsNothing();
    void comboValue_data();
    void comboValue();
    void dropDownListSizedWithoutItsPopup_data();
    void dropDownListSizedWithoutItsPopup();
    void captionLabelSizedAsQLabel_data();
    void captionLabelSizedAsQLabel();
    void quietSettersFireNothing();
    void findControlByHandle();
    void childrenState_data();
    void childrenState();
    void toggleNodeState();
    void numericKeyFilter_data();
    void numericKeyFilter();
    void numericKeyFilterEmptyPutsMinimum();
};

namespace {

// A value list 0 -> 10, 1 -> 20, 2 -> 30.
void fillValues(QComboBox& combo) {
    // The values differ from the indexes, so a helper that mixed up the two could not pass: index
    // 1 must give 20, not 1.
    addComboValue(&combo, "десять", 10);
    addComboValue(&combo, "двадцать", 20);
    addComboValue(&combo, "тридцать", 30);
}

} // namespace

// A plain QComboBox selects its first item by itself, with a signal, when an empty list gets
// items. The filling helpers must leave the index at -1 and stay silent.
void TestFormHelpers::comboFillingSelectsNothing() {
    QComboBox combo;
    // The spy comes before the filling, so a signal sent while items are added is counted as well.
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    setComboItems(&combo, {"Нет", "Да"});
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QString());
    setItemIndexQuietly(&combo, 1);
    QCOMPARE(combo.currentIndex(), 1);
    // Index 2 is one past the end of a two-item list. It clears the selection instead of leaving
    // index 1 in place.
    setItemIndexQuietly(&combo, 2);
    QCOMPARE(combo.currentIndex(), -1);

    QComboBox values;
    QSignalSpy valueChanges(&values, &QComboBox::currentIndexChanged);
    fillValues(values);
    QCOMPARE(values.currentIndex(), -1);
    // Counts cannot be negative, so a zero sum means that neither list sent anything while being
    // filled, selected or cleared.
    QCOMPARE(changes.count() + valueChanges.count(), 0);
}

void TestFormHelpers::comboValue_data() {
    QTest::addColumn<int>("selectValue");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<int>("expectedValue");

    QTest::newRow("existing value") << 20 << 1 << 20;
    QTest::newRow("last value") << 30 << 2 << 30;
    // No item carries 25, so the index drops to -1 and ComboValue falls back to the first item's
    // 10. A caller cannot tell from the value alone that nothing is selected.
    QTest::newRow("unknown value clears, first item's value") << 25 << -1 << 10;
}

void TestFormHelpers::comboValue() {
    QFETCH(int, selectValue);
    QFETCH(int, expectedIndex);
    QFETCH(int, expectedValue);

    QComboBox combo;
    fillValues(combo);
    // Starting on index 2 makes the unknown value prove a real clearing, from 2 to -1. The spy is
    // made after this step and sees only selectComboValue.
    setItemIndexQuietly(&combo, 2);
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    selectComboValue(&combo, selectValue);
    QCOMPARE(combo.currentIndex(), expectedIndex);
    QCOMPARE(ComboValue(&combo), expectedValue);
    QCOMPARE(changes.count(), 0);

    // Without items there is no first one to fall back to, and the result is 0.
    const QComboBox empty;
    QCOMPARE(ComboValue(&empty), 0);
}

// The rows cross both size policies with an empty and a filled list. Item texts count only under
// the contents policy; the minimum one ignores their length.
void TestFormHelpers::dropDownListSizedWithoutItsPopup_data() {
    QTest::addColumn<bool>("toContents");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("minimum, no items") << false << QStringList();
    QTest::newRow("minimum, long items") << false << QStringList{"Нет", "Печатать всегда и везде"};
    QTest::newRow("contents, no items") << true << QStringList();
    QTest::newRow("contents, long items") << true << QStringList{"Нет", "Печатать всегда и везде"};
}

// The same size as QComboBox's own policy gives, also as items are added,
// and no popup built for it.
void TestFormHelpers::dropDownListSizedWithoutItsPopup() {
    QFETCH(bool, toContents);
    QFETCH(QStringList, items);
    DropDownList list;
    // In the rows with false nothing is called on the list, so they check the policy it has from
    // its construction.
    if (toContents)
        setComboWidthToContents(&list);
    QComboBox qt;
    qt.setSizeAdjustPolicy(toContents ? QComboBox::AdjustToContents
                                      : QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Asking for the hint before the items arrive matters: a size remembered from the empty list
    // would fail the next comparison.
    QCOMPARE(list.sizeHint(), qt.sizeHint());
    setComboItems(&list, items);
    setComboItems(&qt, items);
    QCOMPARE(list.sizeHint(), qt.sizeHint());
    QCOMPARE(list.minimumSizeHint(), qt.minimumSizeHint());
    // QComboBox keeps its popup in a QFrame child made on first need, and findChild searches all
    // levels, so a null result means that no popup exists yet.
    QVERIFY(!list.findChild<QFrame*>());
    // An item's new text and a new font are measured again.
    list.addItem("Печатать только на чеках возврата прихода");
    qt.addItem("Печатать только на чеках возврата прихода");
    // Item 0 exists in the rows without items too, because the addItem above has just made it.
    list.setItemText(0, "Не печатать ни на каких документах, кроме отчётов");
    qt.setItemText(0, "Не печатать ни на каких документах, кроме отчётов");
    QCOMPARE(list.sizeHint(), qt.sizeHint());
    QFont larger = list.font();
    // Both lists get this one font object, so a difference in the hints can only come from the
    // measuring.
    larger.setPointSizeF(larger.pointSizeF() * 2);
    list.setFont(larger);
    qt.setFont(larger);
    QCOMPARE(list.sizeHint(), qt.sizeHint());
}

void TestFormHelpers::captionLabelSizedAsQLabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("withBuddy");
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("plain") << "Номер ККТ в магазине:"
                           << "" << false << false;
    // With a buddy QLabel takes the ampersand as a mnemonic mark and does not draw it; without
    // one, as in the next row, it is drawn and adds to the width.
    QTest::newRow("mnemonic with a buddy") << "&Пароль:"
                                           << "" << true << false;
    QTest::newRow("ampersand without a buddy") << "&Пароль:"
                                               << "" << false << false;
    QTest::newRow("two lines") << "Автоматическое снятие отчета\nпо секциям"
                               << "" << false << false;
    QTest::newRow("wrapped") << "Печать необнуляемых сумм по способам расчета"
                             << "" << false << true;
    // A type selector in a style sheet also matches subclasses, so the padding and font size reach
    // CaptionLabel as they do QLabel.
    QTest::newRow("style sheet") << "Отрезка:"
                                 << "QLabel { padding: 3px 9px; font-size: 17px; }" << false
                                 << false;
    // QLabel detects the tags by itself and lays the text out as a document, which is measured
    // differently from plain text.
    QTest::newRow("rich text") << "<b>ОФД</b>: адрес"
                               << "" << false << false;
}

// The same hints as QLabel's, for the same captions made again, and after
// the text, the font, a margin or the alignment change.
void TestFormHelpers::captionLabelSizedAsQLabel() {
    QFETCH(QString, text);
    QFETCH(QString, styleSheet);
    QFETCH(bool, withBuddy);
    QFETCH(bool, wrapped);
    QWidget window;
    // The sheet is set on the parent before the labels exist, and they inherit it as its children.
    window.setStyleSheet(styleSheet);
    QLineEdit buddy(&window);
    // Makes one label of each class with identical settings. The window owns both, so the test
    // deletes neither.
    const auto labels = [&] {
        auto pair = std::make_pair(new CaptionLabel(text, &window), new QLabel(text, &window));
        // The cast gives both list elements the type QLabel*, which the braced list needs to
        // deduce its type.
        for (QLabel* label : {static_cast<QLabel*>(pair.first), pair.second}) {
            label->setWordWrap(wrapped);
            if (withBuddy)
                label->setBuddy(&buddy);
        }
        return pair;
    };
    const auto same = [](const QLabel* ours, const QLabel* qt) {
        return ours->sizeHint() == qt->sizeHint() &&
               ours->minimumSizeHint() == qt->minimumSizeHint();
    };
    auto [first, firstQt] = labels();
    QVERIFY(same(first, firstQt));
    // The first pair is still alive with the same text and font, so a size shared between equal
    // captions would be used here.
    auto [again, againQt] = labels();
    QVERIFY(same(again, againQt));

    // The changes pile up and are not undone: the margin of 5 still applies when the indent and
    // the alignment are checked. The last one flips word wrap, so the wrapped row ends unwrapped
    // and the others end wrapped.
    const std::function<void(QLabel*)> changes[] = {
        [](QLabel* label) { label->setText(label->text() + QStringLiteral(" (дополнительно)")); },
        [](QLabel* label) {
            QFont larger = label->font();
            larger.setPointSizeF(larger.pointSizeF() * 1.5);
            label->setFont(larger);
        },
        [](QLabel* label) { label->setMargin(5); },
        [](QLabel* label) { label->setIndent(12); },
        [](QLabel* label) { label->setAlignment(Qt::AlignRight | Qt::AlignTop); },
        [](QLabel* label) { label->setWordWrap(!label->wordWrap()); },
    };
    for (const auto& change : changes) {
        change(again);
        change(againQt);
        QVERIFY(same(again, againQt));
    }
}

void TestFormHelpers::quietSettersFireNothing() {
    QCheckBox check;
    QSignalSpy toggled(&check, &QCheckBox::toggled);
    QSignalSpy clicked(&check, &QCheckBox::clicked);
    setCheckedQuietly(&check, true);
    // Checking the new state as well keeps a setter that does nothing from passing as quiet.
    QVERIFY(check.isChecked());
    QLineEdit edit;
    QSignalSpy changed(&edit, &QLineEdit::textChanged);
    setTextQuietly(&edit, "123");
    QCOMPARE(edit.text(), QString("123"));
    QCOMPARE(toggled.count() + clicked.count() + changed.count(), 0);
    // The signals work again afterwards.
    edit.setText("4");
    // The spy has been listening since before the quiet call, so 1 is the total: none for "123"
    // and one for "4".
    QCOMPARE(changed.count(), 1);
}

void TestFormHelpers::findControlByHandle() {
    QWidget window;
    // The edit sits two levels below the window, so finding it shows that the search goes deeper
    // than direct children.
    auto* panel = new QWidget(&window);
    auto* edit = new QLineEdit(panel);
    auto* other = new QLineEdit(&window);
    // winId() makes the native window if there is none yet, so there is a real handle to look for.
    const WId handle = edit->winId();
    QCOMPARE(FindControlByHandle(&window, handle), edit);
    // The search stays below the widget it is given: this edit is not an ancestor of the one
    // sought, and the result is null.
    QCOMPARE(FindControlByHandle(other, handle), nullptr);
    QCOMPARE(FindControlByHandle(&window, WId(0)), nullptr);
}

// The rows use 1 for checked, 2 for unchecked, 3 for partly and 4 for fixed. Fixed children count
// only when there are no others: {1, 4} reduces to {1} and gives 1, while {4} alone gives 4. Two
// different states left, or a 3, give 3.
void TestFormHelpers::childrenState_data() {
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("expected");

    QTest::newRow("all fixed") << QList<int>{4} << 4;
    QTest::newRow("checked") << QList<int>{1} << 1;
    QTest::newRow("checked and fixed") << QList<int>{1, 4} << 1;
    QTest::newRow("unchecked") << QList<int>{2} << 2;
    QTest::newRow("unchecked and fixed") << QList<int>{2, 4} << 2;
    // A node without children counts as unchecked, not as fixed.
    QTest::newRow("no children") << QList<int>{} << 2;
    QTest::newRow("mixed") << QList<int>{1, 2} << 3;
    QTest::newRow("partly child") << QList<int>{3} << 3;
    QTest::newRow("partly and fixed") << QList<int>{3, 4} << 3;
}

void TestFormHelpers::childrenState() {
    QFETCH(QList<int>, states);
    QFETCH(int, expected);
    // The states go in as a set, so neither the order nor the number of children in one state
    // affects the result.
    QCOMPARE(ChildrenState(QSet<int>(states.cbegin(), states.cend())), expected);
}

void TestFormHelpers::toggleNodeState() {
    // root
    //   group: a (1), b (1), fixed (4)
    //   single (2)
    QTreeWidget tree;
    // Each item belongs to its parent, so the tree frees them all when the test ends.
    auto* root = new QTreeWidgetItem(&tree);
    auto* group = new QTreeWidgetItem(root);
    auto* a = new QTreeWidgetItem(group);
    auto* b = new QTreeWidgetItem(group);
    auto* fixed = new QTreeWidgetItem(group);
    auto* single = new QTreeWidgetItem(root);
    for (QTreeWidgetItem* node : {a, b})
        setNodeState(node, StateChecked);
    setNodeState(fixed, StateFixed);
    setNodeState(single, StateChecked);
    // Neither group nor root was given a state. The call works from group upwards: {1, 4} gives 1
    // for group, then {1} gives 1 for root.
    updateParentStates(group);
    QCOMPARE(nodeState(group), StateChecked);
    QCOMPARE(nodeState(root), StateChecked);

    // Toggling a parent goes down to its children, passing over the fixed one, and then up again
    // to renew root.
    ToggleNodeState(group);
    QCOMPARE(nodeState(a), StateUnchecked);
    QCOMPARE(nodeState(b), StateUnchecked);
    QCOMPARE(nodeState(fixed), StateFixed);
    QCOMPARE(nodeState(group), StateUnchecked);
    QCOMPARE(nodeState(root), StatePartly); // one unchecked, one checked child

    // Now a is checked and b is not, so group sees {1, 2, 4} and becomes partly.
    ToggleNodeState(a);
    QCOMPARE(nodeState(group), StatePartly);
    ToggleNodeState(group); // partly -> unchecked
    QCOMPARE(nodeState(a), StateUnchecked);

    ToggleNodeState(fixed); // a fixed node never toggles
    QCOMPARE(nodeState(fixed), StateFixed);

    ToggleNodeState(root); // partly -> all unchecked but the fixed node
    QCOMPARE(nodeState(single), StateUnchecked);
    QCOMPARE(nodeState(fixed), StateFixed);
    QCOMPARE(nodeState(root), StateUnchecked);

    // A null node is allowed in both functions; the test only has to get past these calls.
    ToggleNodeState(nullptr);
    updateParentStates(nullptr);
}

// The filter judges the text the key would lead to, here with at most 3 digits, 2 decimals and a
// range from 0 to 255.
void TestFormHelpers::numericKeyFilter_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selectionLength"); // selected from caret to the right
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("2 into empty") << "" << 0 << 0 << QChar('2') << true;
    QTest::newRow("5 after 2") << "2" << 1 << 0 << QChar('5') << true;
    // The result would be 256, one above the maximum.
    QTest::newRow("6 after 25 exceeds 255") << "25" << 2 << 0 << QChar('6') << false;
    QTest::newRow("fourth digit") << "100" << 3 << 0 << QChar('0') << false;
    // Both characters are selected, so the key leads to "9", which fits, and not to a three-digit
    // number.
    QTest::newRow("replacing selection") << "25" << 0 << 2 << QChar('9') << true;
    QTest::newRow("letter") << "2" << 1 << 0 << QChar('x') << false;
    QTest::newRow("backspace") << "25" << 2 << 0 << QChar(8) << true;
    // There is nothing to delete at the start and "25" stays valid, so the key passes.
    QTest::newRow("backspace at start") << "25" << 0 << 0 << QChar(8) << true;
    QTest::newRow("separator with fraction") << "2" << 1 << 0 << QChar(',') << true;
    QTest::newRow("second fraction digit") << "2,5" << 3 << 0 << QChar('5') << true;
    // The result 2,555 lies within the range but has three decimals.
    QTest::newRow("third fraction digit") << "2,55" << 4 << 0 << QChar('5') << false;
    QTest::newRow("below minimum") << "" << 0 << 0 << QChar('-') << false;
}

void TestFormHelpers::numericKeyFilter() {
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selectionLength);
    QFETCH(QChar, key);
    QFETCH(bool, accepted);

    // The rows use a comma as decimal separator, so the locale object has to live until the filter
    // has run.
    const RussianLocale russian;
    QLineEdit edit(text);
    if (selectionLength > 0)
        edit.setSelection(caret, selectionLength);
    else
        edit.setCursorPosition(caret);
    // The filter takes the key by reference and empties it on refusal, so the typed character is
    // kept for the comparison.
    const QChar typed = key;
    QCOMPARE(NumericKeyFilter(&edit, key, 3, 2, 0, 255), accepted);
    QCOMPARE(key, accepted ? typed : QChar());
    // The filter leaves an accepted key for the edit to insert: after '5' is accepted the text is
    // still "2".
    QCOMPARE(edit.text(), text);
}

void TestFormHelpers::numericKeyFilterEmptyPutsMinimum() {
    const RussianLocale russian;
    QLineEdit edit("7");
    QChar key(8);
    // Deleting the only character would leave an empty field. The minimum 1.5 is put in instead,
    // selected so that the next digit replaces it, and the key is dropped so that it does not
    // delete from the new text.
    QVERIFY(!NumericKeyFilter(&edit, key, 3, 2, 1.5, 255));
    QCOMPARE(key, QChar());
    QCOMPARE(edit.text(), QString("1,5"));
    QCOMPARE(edit.selectedText(), QString("1,5"));
}

QTEST_MAIN(TestFormHelpers)
#include "tst_form_helpers.moc"

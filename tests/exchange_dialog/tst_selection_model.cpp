// The selection of groups without a view: the tree the node table gives, its
// three-state checks and the purposes it folds into. Qt Core only.

#include "core/NodeStates.h"
#include "settings/SettingNodes.h"
#include "settings/SettingsSelectionModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace ecr;

namespace {

// Makes a node without purposes. The parent is an index into the same table, with -1 for the root,
// and must fit in int8_t.
SettingNode group(const char* title, int parent) {
    SettingNode node;
    node.Title = QString::fromUtf8(title);
    node.parentIndex = static_cast<int8_t>(parent);
    return node;
}

// Keeps row order, so comparing the result checks the order of the children as well as their
// titles.
QStringList childTitles(const SettingsSelectionModel& model, const QModelIndex& parent) {
    QStringList titles;
    for (int row = 0; row < model.rowCount(parent); ++row)
        titles << model.index(row, 0, parent).data().toString();
    return titles;
}

} // namespace

// Each case builds its own model, which starts fully checked, so the cases can run in any order.
class TestSelectionModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void treeOfTheMainWindow_data();
    void treeOfTheMainWindow();
    void toggling_data();
    void toggling();
    void checkedLeavesGiveTheirPurposes();
    void changesAreSignalled();
    void statesRunUpEveryLevel();
    void findsTitles();
    void emptyTable();
};

void TestSelectionModel::treeOfTheMainWindow_data() {
    QTest::addColumn<bool>("offerPictures");
    QTest::addColumn<int>("children");
    // The count is also the length of the table slice that the test expects as children.
    QTest::newRow("pictures offered") << true << 15;
    QTest::newRow("no picture export") << false << 14;
}

void TestSelectionModel::treeOfTheMainWindow() {
    QFETCH(bool, offerPictures);
    QFETCH(int, children);
    SettingsSelectionModel model(wizardSettingNodes(), offerPictures);
    // The tester checks the model's indexes, parents and row counts now and again as the model
    // signals changes, and reports a breach as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 1);
    const QModelIndex root = model.index(0, 0);
    QCOMPARE(root.data().toString(), QStringLiteral("Настройки"));
    QStringList expected;
    // The slice starts after the root. With 14 children it covers entries 1 to 14 and drops entry
    // 15, so this relies on the pictures group being last in the table.
    for (const SettingNode& node : wizardSettingNodes().subspan(1, children))
        expected << node.Title;
    QCOMPARE(childTitles(model, root), expected);
    QCOMPARE(model.parent(model.index(children - 1, 0, root)), root);
    // The state is read both directly and through the role a view would use, and the two must
    // agree. The first group must have no children of its own.
    for (const QModelIndex& index : {root, model.index(children - 1, 0, root)}) {
        QCOMPARE(model.state(index), StateChecked);
        QCOMPARE(index.data(StateIndexRole).toInt(), StateChecked);
        QCOMPARE(model.rowCount(model.index(0, 0, root)), 0);
    }
    const SettingsSelection selection = model.selection();
    // Holds without pictures too: leaving a group out of the offer does not make the selection
    // partial.
    QVERIFY(selection.everythingSelected);
    QCOMPARE(selection.hasPictures(), offerPictures);
}

// The titles are toggled in order from a fully checked tree; the other columns give the states
// after the last toggle.
void TestSelectionModel::toggling_data() {
    QTest::addColumn<QStringList>("toggled");
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("taxes");
    QTest::addColumn<int>("payments");
    QTest::addColumn<bool>("everything");
    QTest::newRow("a leaf off") << QStringList{"Налоги"} << StatePartly << StateUnchecked
                                << StateChecked << false;
    QTest::newRow("a leaf off and on again")
        << QStringList{"Налоги", "Налоги"} << StateChecked << StateChecked << StateChecked << true;
    QTest::newRow("the root off") << QStringList{"Настройки"} << StateUnchecked << StateUnchecked
                                  << StateUnchecked << false;
    QTest::newRow("the root off, one leaf on") << QStringList{"Настройки", "Оплата"} << StatePartly
                                               << StateUnchecked << StateChecked << false;
    // A partly checked node turns off, not on: the first toggle leaves the root partly checked,
    // and the second clears all that remained.
    QTest::newRow("a partly checked root turns off")
        << QStringList{"Налоги", "Настройки"} << StateUnchecked << StateUnchecked << StateUnchecked
        << false;
    QTest::newRow("the root off and on again")
        << QStringList{"Настройки", "Настройки"} << StateChecked << StateChecked << StateChecked
        << true;
}

void TestSelectionModel::toggling() {
    QFETCH(QStringList, toggled);
    QFETCH(int, root);
    QFETCH(int, taxes);
    QFETCH(int, payments);
    QFETCH(bool, everything);
    SettingsSelectionModel model(wizardSettingNodes(), true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const QString& title : toggled)
        model.toggle(model.find(title));
    QCOMPARE(model.state(model.find("Настройки")), root);
    QCOMPARE(model.state(model.find("Налоги")), taxes);
    QCOMPARE(model.state(model.find("Оплата")), payments);
    // A partly checked root still means something is chosen; only a fully unchecked one counts as
    // nothing.
    QCOMPARE(model.nothingChosen(), root == StateUnchecked);
    QCOMPARE(model.selection().everythingSelected, everything);
}

void TestSelectionModel::checkedLeavesGiveTheirPurposes() {
    SettingsSelectionModel model(wizardSettingNodes(), true);
    // Clearing the root clears every leaf, so only the two groups checked next can contribute
    // purposes.
    model.setChecked(model.index(0, 0), false);
    model.setChecked(model.find("ОФД"), true);
    model.setChecked(model.find("Летнее/зимнее время"), true);
    QCOMPARE(model.state(model.index(0, 0)), StatePartly);
    const SettingsSelection selection = model.selection();
    QVERIFY(!selection.everythingSelected);
    for (int purpose : {286, 287, 302, 327, 328, 82})
        QVERIFY2(selection.hasValue(purpose), qPrintable(QString::number(purpose)));
    for (int purpose : {261, 262, 119, 120})
        QVERIFY2(selection.hasCaption(purpose), qPrintable(QString::number(purpose)));
    // The totals equal the lengths of the two lists above, six values and four captions, so
    // nothing beyond them was selected.
    QCOMPARE(selection.valuePurposes.count() + selection.valuePurposesHigh.count(), size_t(6));
    QCOMPARE(selection.captionPurposes.count() + selection.captionPurposesHigh.count(), size_t(4));
    QVERIFY(!selection.hasPictures());
    // Pictures have no purpose number and are reported separately, so they are checked after the
    // purpose counts.
    model.setChecked(model.find("Картинки"), true);
    QVERIFY(model.selection().hasPictures());
}

void TestSelectionModel::changesAreSignalled() {
    SettingsSelectionModel model(wizardSettingNodes(), true);
    // Records the signals in the order they are sent. In each one, argument 0 is the first changed
    // index and argument 2 the list of changed roles.
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex taxes = model.find("Налоги");
    model.toggle(taxes);
    QCOMPARE(changes.size(), 2); // the leaf, then the root that became partly checked
    QCOMPARE(changes[0][0].toModelIndex(), taxes);
    QCOMPARE(changes[1][0].toModelIndex(), model.index(0, 0));
    // Only the state role is named, so a view is not told that titles changed.
    QCOMPARE(changes[0][2].value<QList<int>>(), QList<int>{StateIndexRole});
    changes.clear();
    model.setChecked(model.find("Оплата"), true); // already checked: nothing changes
    QCOMPARE(changes.size(), 0);
}

// A tree deeper than the main window's: a change reaches every level above.
void TestSelectionModel::statesRunUpEveryLevel() {
    // A holds B and E, and B holds C and D; the numbers are positions in this table, so C and D
    // point to entry 1.
    const std::vector<SettingNode> table{group("A", -1), group("B", 0), group("C", 1),
                                         group("D", 1), group("E", 0)};
    SettingsSelectionModel model(table, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(childTitles(model, model.find("A")), (QStringList{"B", "E"}));
    QCOMPARE(childTitles(model, model.find("B")), (QStringList{"C", "D"}));
    model.toggle(model.find("C"));
    QCOMPARE(model.state(model.find("B")), StatePartly);
    QCOMPARE(model.state(model.find("A")), StatePartly);
    // With C and D both off, B has nothing checked left and becomes unchecked, while A stays
    // partly checked because E is still on.
    model.toggle(model.find("D"));
    QCOMPARE(model.state(model.find("B")), StateUnchecked);
    QCOMPARE(model.state(model.find("A")), StatePartly);
    model.toggle(model.find("E"));
    QCOMPARE(model.state(model.find("A")), StateUnchecked);
    QVERIFY(model.nothingChosen());
    // The change runs both ways: down to C and D, which become checked, and up to A, which is only
    // partly checked because E is still off.
    model.toggle(model.find("B"));
    QCOMPARE(model.state(model.find("C")), StateChecked);
    QCOMPARE(model.state(model.find("A")), StatePartly);
}

// Matching is case-sensitive unless asked otherwise, and a title that is missing or not offered
// gives an invalid index. Such an index is harmless to pass on: toggle ignores it and state
// answers 0.
void TestSelectionModel::findsTitles() {
    SettingsSelectionModel model(wizardSettingNodes(), false);
    QVERIFY(model.find("Налоги").isValid());
    QVERIFY(!model.find("налоги").isValid());
    QCOMPARE(model.find("налоги", Qt::CaseInsensitive), model.find("Налоги"));
    QVERIFY(!model.find("Картинки").isValid()); // not offered
    QVERIFY(!model.find("Нет такой").isValid());
    model.toggle(QModelIndex()); // nothing to toggle
    QCOMPARE(model.state(QModelIndex()), 0);
}

// Without any nodes there is no unchecked root, so the model does not report that nothing is
// chosen, and the selection counts as everything.
void TestSelectionModel::emptyTable() {
    SettingsSelectionModel model({}, true);
    QVERIFY(model.isEmpty());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.nothingChosen());
    QVERIFY(model.selection().everythingSelected);
}

// Runs without a GUI application, so no case here may create a widget.
QTEST_GUILESS_MAIN(TestSelectionModel)
#include "tst_selection_model.moc"

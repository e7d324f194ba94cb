/*
 * Drives the selection dialog with real mouse and key events and checks the states and purposes
 * that come out. Most cases build a dialog with show(), which opens with every offered group
 * checked, act on nodes found by title, then compare the model's states and the dialog's
 * Selection(). The first case checks the node table alone, and the last runs the dialog modally
 * through selectSettings. No case passes state to another, so expected values count from a fully
 * checked tree.
 */
#include "core/NodeStates.h"
#include "exchange/SettingsSelectionDialog.h"
#include "settings/SettingNodes.h"
#include "settings/SettingsSelectionModel.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <memory>

using namespace ecr;

// The selection dialog over the main window's sixteen groups.
class TestSelectSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tableOfTheMainWindow();
    void okAtOnceSelectsEverything();
    void uncheckingOneLeaf();
    void uncheckingTheRootDisablesOk();
    void onlyPlainSpaceAndTheCheckBoxToggle_data();
    void onlyPlainSpaceAndTheCheckBoxToggle();
    void modelWithoutPictureExport();
    void cancelLeavesTheChoiceAlone();

private:
    // Owns the dialog of one case. Nodes are looked up by title at each call, so no index is held
    // between steps. The helpers are const yet act on the dialog, because a const unique_ptr still
    // gives access to a mutable object.
    struct Shown {
        std::unique_ptr<SettingsSelectionDialog> dialog;
        SettingsSelectionModel* model() const { return dialog->settingsModel(); }
        QModelIndex node(const QString& title) const { return model()->find(title); }
        int state(const QString& title) const { return model()->state(node(title)); }
        int children(const QString& title) const { return model()->rowCount(node(title)); }
        // The rectangle is in viewport coordinates, so the click goes to the viewport and not to
        // the tree view itself.
        void clickStateImage(const QString& title) const {
            QTest::mouseClick(dialog->TVSettings->viewport(), Qt::LeftButton, {},
                              dialog->StateImageRect(node(title)).center());
        }
        // A key press carries no position and acts on the current node, so the node is made
        // current first.
        void pressSpaceOn(const QString& title, Qt::KeyboardModifiers modifiers = {}) const {
            dialog->TVSettings->setCurrentIndex(node(title));
            QTest::keyClick(dialog->TVSettings, Qt::Key_Space, modifiers);
        }
    };
    Shown show(bool offerPictures = true);
};

// A dialog that is not exposed gives only a warning, because QVERIFY returns without a value and
// cannot be used in a function that returns one.
TestSelectSettings::Shown TestSelectSettings::show(bool offerPictures) {
    Shown shown{std::make_unique<SettingsSelectionDialog>(wizardSettingNodes(), offerPictures)};
    shown.dialog->show();
    if (!QTest::qWaitForWindowExposed(shown.dialog.get()))
        qWarning("dialog not exposed");
    return shown;
}

void TestSelectSettings::tableOfTheMainWindow() {
    const auto nodes = wizardSettingNodes();
    // One root and fifteen groups; the loop below requires each group to hang directly from entry
    // 0.
    QCOMPARE(nodes.size(), size_t(16));
    QCOMPARE(nodes[0].parentIndex, int8_t(-1));
    for (size_t i = 1; i < nodes.size(); ++i)
        QCOMPARE(nodes[i].parentIndex, int8_t(0));
    // Full numbers from 256 go to the high sets.
    QVERIFY(nodes[1].valuePurposesHigh.test(326 - 256));
    QVERIFY(nodes[10].valuePurposesHigh.test(334 - 256));
    QVERIFY(nodes[13].captionPurposesHigh.test(260 - 256));
    QVERIFY(nodes[13].captionPurposes.test(253));
    QCOMPARE(nodes[8].valuePurposes.count(), size_t(17)); // 9 and 15 to 30
    QVERIFY(nodes[15].special.test(SpecialPictures));
    QVERIFY(isNoPictureExportModel(57) && isNoPictureExportModel(256 + 131));
    QVERIFY(!isNoPictureExportModel(56) && !isNoPictureExportModel(44));
}

void TestSelectSettings::okAtOnceSelectsEverything() {
    const Shown shown = show();
    QCOMPARE(shown.model()->rowCount(), 1);
    QCOMPARE(shown.children("Настройки"), 15);
    const QModelIndex pictures = shown.node("Картинки");
    QVERIFY(pictures.isValid());
    // A row can be in the model and still be hidden by the view, so both are checked.
    QVERIFY(!shown.dialog->TVSettings->isRowHidden(pictures.row(), pictures.parent()));
    QVERIFY(shown.dialog->TVSettings->isExpanded(shown.node("Настройки")));
    QVERIFY(shown.dialog->btnOK->isEnabled());
    QTest::mouseClick(shown.dialog->btnOK, Qt::LeftButton);
    QCOMPARE(shown.dialog->result(), int(QDialog::Accepted));
    const SettingsSelection selection = shown.dialog->Selection();
    QVERIFY(selection.everythingSelected);
    QVERIFY(selection.hasPictures());
    // Takes purposes from both sides of 256, so that neither the low nor the high sets can be left
    // out unnoticed.
    QVERIFY(selection.hasValue(326) && selection.hasCaption(262) && selection.hasValue(9));
}

void TestSelectSettings::uncheckingOneLeaf() {
    const Shown shown = show();
    shown.clickStateImage("Налоги");
    QCOMPARE(shown.state("Налоги"), StateUnchecked);
    QCOMPARE(shown.state("Настройки"), StatePartly);
    const SettingsSelection selection = shown.dialog->Selection();
    QVERIFY(!selection.everythingSelected);
    // These purposes belong to the unchecked group and to no other, or they would still be
    // selected here.
    for (int purpose : {9, 15, 30})
        QVERIFY(!selection.hasValue(purpose));
    QVERIFY(selection.hasValue(0) && selection.hasValue(334) && selection.hasCaption(261));
    QVERIFY(selection.hasPictures());
    // No checked group holds caption 249 or value 1, so a selection short of everything must not
    // report them.
    QVERIFY(!selection.hasCaption(249) && !selection.hasValue(1));
    shown.clickStateImage("Налоги");
    QCOMPARE(shown.state("Настройки"), StateChecked);
    QVERIFY(shown.dialog->Selection().everythingSelected);
}

void TestSelectSettings::uncheckingTheRootDisablesOk() {
    const Shown shown = show();
    shown.pressSpaceOn("Настройки");
    QCOMPARE(shown.state("Настройки"), StateUnchecked);
    QCOMPARE(shown.state("ОФД"), StateUnchecked);
    QVERIFY(!shown.dialog->btnOK->isEnabled());
    // Checking one leaf under an unchecked root is enough to make the root partly checked and OK
    // available again.
    shown.pressSpaceOn("ОФД");
    QCOMPARE(shown.state("Настройки"), StatePartly);
    QVERIFY(shown.dialog->btnOK->isEnabled());
    const SettingsSelection selection = shown.dialog->Selection();
    // The low and high counts are added because purposes are split at 256. Exact totals of five
    // values and two captions show that no other group left anything behind.
    QCOMPARE(selection.valuePurposes.count() + selection.valuePurposesHigh.count(), size_t(5));
    QCOMPARE(selection.captionPurposes.count() + selection.captionPurposesHigh.count(), size_t(2));
    QVERIFY(!selection.hasPictures() && !selection.everythingSelected);
}

// The second column tells whether the state differs after the whole gesture, so two toggles that
// cancel out count as false.
void TestSelectSettings::onlyPlainSpaceAndTheCheckBoxToggle_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("space") << "space" << true;
    QTest::newRow("ctrl+space") << "ctrl+space" << false;
    QTest::newRow("shift+space") << "shift+space" << false;
    QTest::newRow("alt+space") << "alt+space" << false;
    QTest::newRow("click on the check box") << "click box" << true;
    QTest::newRow("click on the text") << "click text" << false;
    QTest::newRow("right click on the check box") << "right click box" << false;
    // The system sends a double click as a press, a release and the double
    // click in place of the second press.
    QTest::newRow("double click on the check box") << "double click box" << false;
    QTest::newRow("second press of a double click") << "second press box" << true;
}

void TestSelectSettings::onlyPlainSpaceAndTheCheckBoxToggle() {
    QFETCH(QString, gesture);
    QFETCH(bool, toggles);
    const Shown shown = show();
    QTreeView* tree = shown.dialog->TVSettings;
    const QModelIndex node = shown.node("Кассиры");
    const QRect box = shown.dialog->StateImageRect(node);
    // With an empty rectangle the clicks would miss the box, and the rows that expect no toggle
    // would pass without testing anything.
    QVERIFY(!box.isEmpty());
    // Four rows end in "space"; the prefix picks the modifier, and plain "space" falls through to
    // none.
    if (gesture.endsWith("space")) {
        const Qt::KeyboardModifiers held = gesture.startsWith("ctrl")    ? Qt::ControlModifier
                                           : gesture.startsWith("shift") ? Qt::ShiftModifier
                                           : gesture.startsWith("alt")   ? Qt::AltModifier
                                                                         : Qt::NoModifier;
        shown.pressSpaceOn("Кассиры", held);
    } else if (gesture == "click box") {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    } else if (gesture == "right click box") {
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, box.center());
    } else if (gesture == "double click box") {
        // two presses: toggled and toggled back
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    } else if (gesture == "second press box") {
        // Without a click before it, the double click must toggle once, so a quick second press is
        // not lost.
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    } else {
        // Aims 20 pixels right of the box, at the middle of the row. The check of the current
        // index proves that the click landed on this node, so an unchanged state is not just a
        // miss.
        const QRect row = tree->visualRect(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(box.right() + 20, row.center().y()));
        QCOMPARE(tree->currentIndex(), node);
    }
    // The node starts checked: one toggle leaves it unchecked, none or two leave it checked.
    QCOMPARE(shown.state("Кассиры"), toggles ? StateUnchecked : StateChecked);
}

void TestSelectSettings::modelWithoutPictureExport() {
    const Shown shown = show(false);
    // The pictures group is absent from the model, not merely hidden. Everything still counts as
    // selected, since that is judged by the groups offered.
    QCOMPARE(shown.children("Настройки"), 14);
    QVERIFY(!shown.node("Картинки").isValid());
    const SettingsSelection selection = shown.dialog->Selection();
    QVERIFY(selection.everythingSelected);
    QVERIFY(selection.special.none());
}

void TestSelectSettings::cancelLeavesTheChoiceAlone() {
    SettingsSelection selection;
    // Value 1 is a marker that no group supplies: it must survive a cancel and be gone after OK,
    // which shows that OK replaces the old selection instead of adding to it.
    selection.valuePurposes.set(1);
    const auto answer = [](bool ok) {
        // selectSettings blocks until the dialog closes, so the click is queued beforehand and
        // runs inside the dialog's own event loop.
        QTimer::singleShot(0, [ok] {
            auto* dialog =
                qobject_cast<SettingsSelectionDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QTest::mouseClick(ok ? dialog->btnOK : dialog->btnCancel, Qt::LeftButton);
        });
    };
    answer(false);
    QVERIFY(!selectSettings(wizardSettingNodes(), true, selection));
    QVERIFY(selection.valuePurposes.test(1) && !selection.everythingSelected);
    answer(true);
    QVERIFY(selectSettings(wizardSettingNodes(), true, selection));
    QVERIFY(selection.everythingSelected && !selection.valuePurposes.test(1));
}

QTEST_MAIN(TestSelectSettings)
#include "tst_select_settings.moc"

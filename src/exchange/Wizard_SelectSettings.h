#pragma once

#include "exchange/SettingNodes.h"

#include <QDialog>
#include <QList>

#include <span>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The groups of a node table as tree items in table order, all checked; a
// node is placed below the item of its parent's position. With offerSpecial
// false the picture node is left out. The caller owns the top-level items.
QList<QTreeWidgetItem*> BuildSettingsTree(std::span<const RSettingNode> nodes, bool offerSpecial);

// Folds the checked groups into purpose sets: a leaf counts only when fully
// checked; everything is selected when every item is checked.
TSettingsSelection FoldSelection(std::span<const RSettingNode> nodes,
                                 const QList<QTreeWidgetItem*>& items);

// "Выбор настроек": the groups of settings as a tree with three-state check
// boxes; Space or a click on a node's check box toggles it and its subtree.
class TfrmWizard_SelectSettings : public QDialog {
    Q_OBJECT

public:
    TfrmWizard_SelectSettings(std::span<const RSettingNode> nodes, bool offerSpecial,
                              QWidget* parent = nullptr);
    ~TfrmWizard_SelectSettings() override;

    QTreeWidget* TVSettings;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    bool HasNodes() const { return !items.isEmpty(); }
    // The choice the tree shows now.
    TSettingsSelection Selection() const;
    // Where a node's check box is drawn, in the tree's viewport; empty when
    // the node has none (a fixed node).
    QRect StateImageRect(QTreeWidgetItem* node) const;

    void FormShow();
    void UpdateOkButton();
    void TVSettingsKeyDown(QKeyEvent* event);
    void TVSettingsMouseDown(QMouseEvent* event);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    std::vector<RSettingNode> nodes;
    QList<QTreeWidgetItem*> items;
};

// Runs the dialog; true on OK, with the choice in selection (left as it was
// when the table has no node). On Cancel selection is not touched.
bool SelectSettings(std::span<const RSettingNode> nodes, bool offerSpecial,
                    TSettingsSelection& selection, QWidget* parent = nullptr);

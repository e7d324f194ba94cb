#pragma once

#include "settings/SettingNodes.h"

#include <QDialog>

#include <span>

class QKeyEvent;
class QModelIndex;
class QMouseEvent;
class QPushButton;
class QTreeView;

namespace ecr {

class SettingsSelectionModel;

// "Выбор настроек": the groups of settings (SettingsSelectionModel) as a tree
// with three-state check boxes; Space or a click on a node's check box
// toggles it and its subtree.
class SettingsSelectionDialog : public QDialog {
    Q_OBJECT

public:
    SettingsSelectionDialog(std::span<const SettingNode> nodes, bool offerSpecial,
                            QWidget* parent = nullptr);
    ~SettingsSelectionDialog() override;

    QTreeView* TVSettings;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The groups the tree shows and their states.
    SettingsSelectionModel* settingsModel() const { return model; }
    bool hasNodes() const;
    // The choice the tree shows now.
    SettingsSelection Selection() const;
    // Where a node's check box is drawn, in the tree's viewport; empty when
    // the node has none (a fixed node).
    QRect StateImageRect(const QModelIndex& node) const;

    void prepareToShow();
    void updateOkButton();
    void handleTreeKey(QKeyEvent* event);
    void handleTreeMousePress(QMouseEvent* event);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();

    SettingsSelectionModel* model;
};

// Runs the dialog; true on OK, with the choice in selection (left as it was
// when the table has no node). On Cancel selection is not touched.
bool selectSettings(std::span<const SettingNode> nodes, bool offerSpecial,
                    SettingsSelection& selection, QWidget* parent = nullptr);

} // namespace ecr

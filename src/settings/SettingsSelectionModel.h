#pragma once

#include "settings/SettingNodes.h"

#include <QAbstractItemModel>

#include <span>
#include <vector>

namespace ecr {

// The groups of settings an export can cover, as a tree with three-state
// checks (core/NodeStates.h): every group of a node table below the group at
// its parent's position, all checked at the start. It is the model of the
// selection dialog "Выбор настроек" and, without a view, of the exchange
// tool's choice of groups. A group's title is its display text and its state
// index is in StateIndexRole; the model holds one column.
class SettingsSelectionModel : public QAbstractItemModel {
    Q_OBJECT

public:
    // With offerSpecial false the picture group is left out.
    SettingsSelectionModel(std::span<const SettingNode> table, bool offerSpecial,
                           QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool isEmpty() const { return groups.empty(); }
    // The state index of a group; 0 for an invalid index.
    int state(const QModelIndex& index) const;
    // The shown group with that title; invalid when none is shown.
    QModelIndex find(const QString& title,
                     Qt::CaseSensitivity sensitivity = Qt::CaseSensitive) const;

    // Checked or partly checked: the group and its subtree become unchecked;
    // unchecked: they become checked; a fixed group stays as it is. The
    // groups above it then take their state from their children.
    void toggle(const QModelIndex& index);
    // The group and its subtree checked or unchecked, the groups above it
    // recomputed.
    void setChecked(const QModelIndex& index, bool checked);
    // The first group (the root) is unchecked: nothing would be exported.
    bool nothingChosen() const;

    // The purposes of the fully checked groups without children, and whether
    // every group shown is checked.
    SettingsSelection selection() const;

private:
    struct Group {
        int record = 0;  // position in the node table
        int parent = -1; // position in groups; -1 at the top level
        int row = 0;     // among its parent's children
        int state = 0;
        std::vector<int> children;
    };

    const Group* groupAt(const QModelIndex& index) const;
    QModelIndex indexOf(int position) const;
    void setSubtreeState(int position, int state);
    void updateParentStates(int position);
    void setState(int position, int state);

    std::vector<SettingNode> records;
    std::vector<Group> groups; // in table order
    std::vector<int> topLevel;
};

} // namespace ecr

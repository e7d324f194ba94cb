/*
 * Presents a node table as a Qt item tree whose checks spread both down and up. The constructor
 * flattens the shown nodes into groups; a position there serves as parent link, child entry and
 * internal id of a model index, and stays valid because groups is not resized afterwards. toggle
 * and setChecked first write a state down the subtree, then recompute the ancestors from their
 * children, while setState reports real changes to the views. selection reads the resulting states
 * and merges the purposes of the checked leaves.
 */
#include "settings/SettingsSelectionModel.h"

#include "core/NodeStates.h"

#include <QHash>
#include <QSet>

namespace ecr {

SettingsSelectionModel::SettingsSelectionModel(std::span<const SettingNode> table,
                                               bool offerSpecial, QObject* parent)
    : QAbstractItemModel(parent)
    , records(table.begin(), table.end()) {
    // Needed because a skipped record shifts the later ones: with record 3 left out, record 4
    // becomes group 3, while parentIndex still counts table records.
    QHash<int, int> byRecord; // a shown record's group
    for (int record = 0; record < int(records.size()); ++record) {
        const SettingNode& node = records[record];
        if (node.special.test(SpecialPictures) && !offerSpecial)
            continue;
        const int position = int(groups.size());
        // A parent that is -1, left out, or placed later in the table is not in the map, and the
        // group then goes to the top level.
        const int parentGroup = byRecord.value(node.parentIndex, -1);
        groups.push_back({record, parentGroup, 0, StateChecked, {}});
        // Taken after push_back, which may move the groups and would leave an earlier reference to
        // a children list dangling.
        std::vector<int>& siblings = parentGroup < 0 ? topLevel : groups[parentGroup].children;
        groups.back().row = int(siblings.size());
        siblings.push_back(position);
        byRecord.insert(record, position);
    }
}

const SettingsSelectionModel::Group*
SettingsSelectionModel::groupAt(const QModelIndex& index) const {
    // The internal id means a position only for indexes this model created, so the model is
    // compared before the id is used.
    if (!index.isValid() || index.model() != this || index.internalId() >= groups.size())
        return nullptr;
    return &groups[index.internalId()];
}

QModelIndex SettingsSelectionModel::indexOf(int position) const {
    return createIndex(groups[position].row, 0, quintptr(position));
}

QModelIndex SettingsSelectionModel::index(int row, int column, const QModelIndex& parent) const {
    const Group* above = groupAt(parent);
    // An invalid parent stands for the invisible root and leads to topLevel; a valid one that is
    // not ours has no rows.
    if (parent.isValid() && !above)
        return {};
    const std::vector<int>& rows = above ? above->children : topLevel;
    if (column != 0 || row < 0 || row >= int(rows.size()))
        return {};
    return indexOf(rows[row]);
}

QModelIndex SettingsSelectionModel::parent(const QModelIndex& child) const {
    const Group* group = groupAt(child);
    if (!group || group->parent < 0)
        return {};
    return indexOf(group->parent);
}

int SettingsSelectionModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention children hang below column 0 alone.
    if (parent.column() > 0)
        return 0;
    if (!parent.isValid())
        return int(topLevel.size());
    const Group* group = groupAt(parent);
    return group ? int(group->children.size()) : 0;
}

int SettingsSelectionModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant SettingsSelectionModel::data(const QModelIndex& index, int role) const {
    const Group* group = groupAt(index);
    if (!group)
        return {};
    if (role == Qt::DisplayRole)
        return records[group->record].Title;
    if (role == StateIndexRole)
        return group->state;
    return {};
}

Qt::ItemFlags SettingsSelectionModel::flags(const QModelIndex& index) const {
    if (!groupAt(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int SettingsSelectionModel::state(const QModelIndex& index) const {
    const Group* group = groupAt(index);
    return group ? group->state : 0;
}

QModelIndex SettingsSelectionModel::find(const QString& title,
                                         Qt::CaseSensitivity sensitivity) const {
    // With equal titles the group that comes first in the table wins.
    for (int position = 0; position < int(groups.size()); ++position) {
        if (records[groups[position].record].Title.compare(title, sensitivity) == 0)
            return indexOf(position);
    }
    return {};
}

void SettingsSelectionModel::toggle(const QModelIndex& index) {
    switch (state(index)) {
    case StateChecked:
    // A partly checked group is cleared first, so filling it completely takes two toggles.
    case StatePartly:
        setChecked(index, false);
        break;
    case StateUnchecked:
        setChecked(index, true);
        break;
    default:
        if (const Group* group = groupAt(index))
            updateParentStates(group->parent);
        break;
    }
}

void SettingsSelectionModel::setChecked(const QModelIndex& index, bool checked) {
    const Group* group = groupAt(index);
    if (!group)
        return;
    const int position = int(group - groups.data());
    // The subtree goes first, since the ancestors derive their states from the children just set.
    setSubtreeState(position, checked ? StateChecked : StateUnchecked);
    updateParentStates(groups[position].parent);
}

bool SettingsSelectionModel::nothingChosen() const {
    // Looks at the first top-level group alone. A partly checked root counts as a choice, and an
    // empty model answers false.
    return !topLevel.empty() && groups[topLevel.front()].state == StateUnchecked;
}

SettingsSelection SettingsSelectionModel::selection() const {
    SettingsSelection selection;
    selection.everythingSelected = true;
    for (const Group& group : groups) {
        // Inner groups count here too, although their purposes are not merged below. With no
        // groups at all the flag stays true.
        if (group.state != StateChecked)
            selection.everythingSelected = false;
        if (!group.children.empty() || group.state != StateChecked)
            continue;
        const SettingNode& node = records[group.record];
        selection.captionPurposes |= node.captionPurposes;
        selection.captionPurposesHigh |= node.captionPurposesHigh;
        selection.valuePurposes |= node.valuePurposes;
        selection.valuePurposesHigh |= node.valuePurposesHigh;
        selection.special |= node.special;
    }
    return selection;
}

// A fixed group keeps its state; its subtree is still set.
void SettingsSelectionModel::setSubtreeState(int position, int state) {
    if (groups[position].state != StateFixed)
        setState(position, state);
    for (const int child : groups[position].children)
        setSubtreeState(child, state);
}

void SettingsSelectionModel::updateParentStates(int position) {
    // Climbs from the given group to the top, because each level depends on the one settled before
    // it; -1 ends the walk at once. The set keeps distinct states: fourteen checked children and
    // one unchecked leave two members.
    for (; position >= 0; position = groups[position].parent) {
        QSet<int> states;
        for (const int child : groups[position].children)
            states.insert(groups[child].state);
        setState(position, ChildrenState(states));
    }
}

void SettingsSelectionModel::setState(int position, int state) {
    // Without this test each recomputed ancestor would emit dataChanged even when its state stayed
    // the same.
    if (groups[position].state == state)
        return;
    groups[position].state = state;
    const QModelIndex changed = indexOf(position);
    Q_EMIT dataChanged(changed, changed, {StateIndexRole});
}

} // namespace ecr

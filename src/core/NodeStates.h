#pragma once

#include <QSet>
#include <qnamespace.h>

namespace ecr {

// --- Three-state tree checks -------------------------------------------------
// The state index of a tree node, kept in StateIndexRole of column 0 and
// drawn as the node's state image.
inline constexpr int StateIndexRole = Qt::UserRole + 1;
inline constexpr int StateChecked = 1;
inline constexpr int StateUnchecked = 2;
inline constexpr int StatePartly = 3;
inline constexpr int StateFixed = 4;

// The state a node takes from the set of its direct children's states.
int ChildrenState(const QSet<int>& childStates);

} // namespace ecr

/*
 * Derives a parent's check state from its children's: fixed children abstain, so {4, 1} gives 1,
 * {1, 2} gives 3 and {4} gives 4.
 */
#include "core/NodeStates.h"

namespace ecr {

int ChildrenState(const QSet<int>& childStates) {
    QSet<int> others = childStates;
    others.remove(StateFixed);
    if (others.isEmpty())
        return childStates.isEmpty() ? StateUnchecked : StateFixed;
    if (others.size() == 1 && (others.contains(StateChecked) || others.contains(StateUnchecked)))
        return *others.cbegin();
    return StatePartly;
}

} // namespace ecr

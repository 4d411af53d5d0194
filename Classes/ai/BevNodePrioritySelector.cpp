/*
 * Evaluation only picks a child and the tick acts on the pick. Two indexes link them: the choice
 * of the latest evaluation, and the child that is really running, which can differ until the next
 * tick.
 */
#include "ai/BevNodePrioritySelector.h"

namespace MBev {

bool BevNodePrioritySelector::_DoEvaluate(const AnyData& input) {
    // Cleared first, so that no old choice survives when every child refuses.
    _currentSelectedIndex = INVALID_CHILD_INDEX;
    for (unsigned i = 0; i < GetChildCount(); ++i) {
        if (child(i).Evaluate(input)) {
            _currentSelectedIndex = i;
            return true;
        }
    }
    return false;
}

void BevNodePrioritySelector::_DoTransition(const AnyData& input) {
    if (_bCheckIndex(_lastSelectedIndex)) {
        child(_lastSelectedIndex).Transition(input);
    }
    _lastSelectedIndex = INVALID_CHILD_INDEX;
}

BevRunningStatus BevNodePrioritySelector::_DoTick(const AnyData& input, AnyData& output) {
    BevRunningStatus result = STATUS_FINISH;
    // If child 2 was running and child 0 is now chosen, child 2 gets its transition before child 0
    // gets its first tick.
    if (_bCheckIndex(_currentSelectedIndex) && _currentSelectedIndex != _lastSelectedIndex) {
        if (_bCheckIndex(_lastSelectedIndex)) {
            child(_lastSelectedIndex).Transition(input);
        }
        _lastSelectedIndex = _currentSelectedIndex;
    }
    if (_bCheckIndex(_lastSelectedIndex)) {
        result = child(_lastSelectedIndex).Tick(input, output);
        // Forgetting an ended child makes its next selection a fresh start, without a transition.
        if (result != STATUS_EXECUTING) {
            _lastSelectedIndex = INVALID_CHILD_INDEX;
        }
    }
    return result;
}

}  // namespace MBev

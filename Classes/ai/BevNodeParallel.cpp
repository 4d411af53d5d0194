/*
 * Keeps one status per child for the current run, and both finishing and being abandoned set them
 * all back to executing for the next run.
 */
#include "ai/BevNodeParallel.h"

namespace MBev {

bool BevNodeParallel::_DoEvaluate(const AnyData& input) {
    for (unsigned i = 0; i < GetChildCount(); ++i) {
        // A single running child that refuses is enough to refuse the whole node.
        if (_childStatus[i] == STATUS_EXECUTING && !child(i).Evaluate(input)) {
            return false;
        }
    }
    return true;
}

void BevNodeParallel::_DoTransition(const AnyData& input) {
    resetChildStatus();
    for (unsigned i = 0; i < GetChildCount(); ++i) {
        child(i).Transition(input);
    }
}

// With any other condition no child is ticked, and only a node without children finishes.
BevRunningStatus BevNodeParallel::_DoTick(const AnyData& input, AnyData& output) {
    unsigned stopped = 0;
    for (unsigned i = 0; i < GetChildCount(); ++i) {
        if (_finishCondition == FINISH_ON_ANY) {
            if (_childStatus[i] == STATUS_EXECUTING) {
                _childStatus[i] = child(i).Tick(input, output);
            }
            // Returning here leaves the later children unticked in this step: when child 0 stops,
            // child 1 is not reached.
            if (_childStatus[i] != STATUS_EXECUTING) {
                resetChildStatus();
                return STATUS_FINISH;
            }
        } else if (_finishCondition == FINISH_ON_ALL) {
            if (_childStatus[i] == STATUS_EXECUTING) {
                _childStatus[i] = child(i).Tick(input, output);
            }
            if (_childStatus[i] != STATUS_EXECUTING) {
                ++stopped;
            }
        }
    }
    // With three children, one stopped earlier and two stopping now, the count is 3 and the node
    // finishes. Without children 0 equals 0, so it finishes at once.
    if (stopped == GetChildCount()) {
        resetChildStatus();
        return STATUS_FINISH;
    }
    return STATUS_EXECUTING;
}

}  // namespace MBev

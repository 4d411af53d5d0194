/*
 * A single index carries the progress: it names the child whose turn it is and is invalid between
 * runs, when evaluation asks the first child instead.
 */
#include "ai/BevNodeSequence.h"

namespace MBev {

bool BevNodeSequence::_DoEvaluate(const AnyData& input) {
    const unsigned index = _currentIndex == INVALID_CHILD_INDEX ? 0 : _currentIndex;
    return _bCheckIndex(index) && child(index).Evaluate(input);
}

void BevNodeSequence::_DoTransition(const AnyData& input) {
    if (_bCheckIndex(_currentIndex)) {
        child(_currentIndex).Transition(input);
    }
    _currentIndex = INVALID_CHILD_INDEX;
}

// Only ticked after an evaluation that found the current child, so that child exists.
BevRunningStatus BevNodeSequence::_DoTick(const AnyData& input, AnyData& output) {
    if (_currentIndex == INVALID_CHILD_INDEX) {
        _currentIndex = 0;
    }
    const BevRunningStatus result = child(_currentIndex).Tick(input, output);
    if (result == STATUS_FINISH) {
        // With three children the index moves through 0, 1 and 2; at 3 it equals the count and the
        // run is over. Until then a child's finish is reported as executing, and the next child
        // waits for a later tick.
        ++_currentIndex;
        if (_currentIndex == GetChildCount()) {
            _currentIndex = INVALID_CHILD_INDEX;
            return STATUS_FINISH;
        }
        return STATUS_EXECUTING;
    }
    if (result < 0) {
        _currentIndex = INVALID_CHILD_INDEX;
    }
    return result;
}

}  // namespace MBev

/*
 * Repeats child 0 by reporting its finish as executing while rounds remain.
 */
#include "ai/BevNodeLoop.h"

namespace MBev {

bool BevNodeLoop::_DoEvaluate(const AnyData& input) {
    const bool roundsLeft = _loopCount == kInfiniteLoop || _currentCount < _loopCount;
    return roundsLeft && _bCheckIndex(0) && child(0).Evaluate(input);
}

void BevNodeLoop::_DoTransition(const AnyData& input) {
    if (_bCheckIndex(0)) {
        child(0).Transition(input);
    }
    _currentCount = 0;
}

BevRunningStatus BevNodeLoop::_DoTick(const AnyData& input, AnyData& output) {
    BevRunningStatus result = STATUS_FINISH;
    if (_bCheckIndex(0)) {
        result = child(0).Tick(input, output);
        // With a loop count of 3, the first two finishes raise the counter to 1 and 2 and keep the
        // loop going; the third makes it 3 and lets the finish through. An infinite loop never
        // counts.
        if (result == STATUS_FINISH &&
            (_loopCount == kInfiniteLoop || ++_currentCount < _loopCount)) {
            result = STATUS_EXECUTING;
        }
    }
    if (result != STATUS_EXECUTING) {
        _currentCount = 0;
    }
    return result;
}

}  // namespace MBev

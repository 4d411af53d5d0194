/*
 * Asks the latest selection first and falls back to the full scan from child 0.
 */
#include "ai/BevNodeNonePrioritySelector.h"

namespace MBev {

bool BevNodeNonePrioritySelector::_DoEvaluate(const AnyData& input) {
    if (_bCheckIndex(_currentSelectedIndex) && child(_currentSelectedIndex).Evaluate(input)) {
        return true;
    }
    return BevNodePrioritySelector::_DoEvaluate(input);
}

}  // namespace MBev

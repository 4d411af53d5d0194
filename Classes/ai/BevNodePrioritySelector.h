#pragma once

#include "ai/BevNode.h"

namespace MBev {

// Runs the first child that may run, asking from the first child on every step: a running
// branch is cut off as soon as a higher one becomes possible.
class BevNodePrioritySelector : public BevNode {
public:
    unsigned GetCurrentSelectedIndex() const { return _currentSelectedIndex; }
    unsigned GetLastSelectedIndex() const { return _lastSelectedIndex; }

protected:
    bool _DoEvaluate(const AnyData& input) override;
    void _DoTransition(const AnyData& input) override;
    BevRunningStatus _DoTick(const AnyData& input, AnyData& output) override;

    unsigned _currentSelectedIndex = INVALID_CHILD_INDEX;
    unsigned _lastSelectedIndex = INVALID_CHILD_INDEX;
};

}  // namespace MBev

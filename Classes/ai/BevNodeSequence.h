#pragma once

#include "ai/BevNode.h"

namespace MBev {

// Runs its children one after the other, one child's step per tick; finishes after the last,
// and gives up on the first error.
class BevNodeSequence : public BevNode {
public:
    unsigned GetCurrentIndex() const { return _currentIndex; }

protected:
    bool _DoEvaluate(const AnyData& input) override;
    void _DoTransition(const AnyData& input) override;
    BevRunningStatus _DoTick(const AnyData& input, AnyData& output) override;

private:
    unsigned _currentIndex = INVALID_CHILD_INDEX;
};

}  // namespace MBev

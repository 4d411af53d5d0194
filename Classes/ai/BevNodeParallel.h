#pragma once

#include <array>

#include "ai/BevNode.h"

namespace MBev {

enum E_ParallelFinishCondition {
    FINISH_ON_ANY = 1,
    FINISH_ON_ALL = 2,
};

// Ticks all its children in the same step and finishes when one of them, or all of them, have
// stopped (finished or failed); it never fails itself. A child that has stopped is neither asked
// nor ticked again until the node finishes or is abandoned.
class BevNodeParallel : public BevNode {
public:
    explicit BevNodeParallel(E_ParallelFinishCondition condition = FINISH_ON_ALL)
        : _finishCondition(condition) {}

    void SetFinishCondition(E_ParallelFinishCondition condition) { _finishCondition = condition; }
    E_ParallelFinishCondition GetFinishCondition() const { return _finishCondition; }
    BevRunningStatus GetChildStatus(unsigned index) const { return _childStatus[index]; }

protected:
    bool _DoEvaluate(const AnyData& input) override;
    void _DoTransition(const AnyData& input) override;
    BevRunningStatus _DoTick(const AnyData& input, AnyData& output) override;

private:
    void resetChildStatus() { _childStatus.fill(STATUS_EXECUTING); }

    E_ParallelFinishCondition _finishCondition;
    std::array<BevRunningStatus, MAX_CHILDREN> _childStatus{};
};

}  // namespace MBev

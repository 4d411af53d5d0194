#pragma once

#include "ai/BevNode.h"

namespace MBev {

// Runs its first child again each time it finishes, a given number of times or for ever.
class BevNodeLoop : public BevNode {
public:
    static constexpr int kInfiniteLoop = -1;

    explicit BevNodeLoop(int loopCount = kInfiniteLoop) : _loopCount(loopCount) {}

    int GetLoopCount() const { return _loopCount; }
    int GetCurrentCount() const { return _currentCount; }

protected:
    bool _DoEvaluate(const AnyData& input) override;
    void _DoTransition(const AnyData& input) override;
    BevRunningStatus _DoTick(const AnyData& input, AnyData& output) override;

private:
    int _loopCount;
    int _currentCount = 0;
};

}  // namespace MBev

#pragma once

#include "ai/BevNode.h"

namespace MBev {

// A leaf that does the work. A concrete action derives from it and overrides the three action
// operations: enter and the first execute come in the same tick, exit in the tick whose execute
// finished or failed, or on a transition while the action runs (with STATUS_ERROR).
class BevNodeTerminal : public BevNode {
public:
    enum Stage {
        STAGE_READY = 1,
        STAGE_RUNNING = 2,
        STAGE_FINISHED = 3,
    };

    Stage GetStage() const { return _stage; }

protected:
    void _DoTransition(const AnyData& input) override;
    BevRunningStatus _DoTick(const AnyData& input, AnyData& output) override;

    virtual void _DoEnter(const AnyData& input);
    virtual BevRunningStatus _DoExecute(const AnyData& input, AnyData& output);
    virtual void _DoExit(const AnyData& input, BevRunningStatus exitStatus);

private:
    Stage _stage = STAGE_READY;
    bool _needExit = false;
};

}  // namespace MBev

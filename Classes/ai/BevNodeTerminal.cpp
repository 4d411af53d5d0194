/*
 * Takes an action through its stages, with a flag that stays up from enter until exit, so that
 * exit runs once per enter whether the action ends by itself or is abandoned.
 */
#include "ai/BevNodeTerminal.h"

namespace MBev {

void BevNodeTerminal::_DoTransition(const AnyData& input) {
    // The flag is down when the action never entered or has already exited, so abandoning it then
    // calls no exit.
    if (_needExit) {
        _DoExit(input, STATUS_ERROR);
    }
    SetActiveNode(nullptr);
    _stage = STAGE_READY;
    _needExit = false;
}

// The stages fall through: a tick that enters also executes, and one whose execute ends also
// exits.
BevRunningStatus BevNodeTerminal::_DoTick(const AnyData& input, AnyData& output) {
    BevRunningStatus result = STATUS_FINISH;
    if (_stage == STAGE_READY) {
        _DoEnter(input);
        _needExit = true;
        _stage = STAGE_RUNNING;
        SetActiveNode(this);
    }
    if (_stage == STAGE_RUNNING) {
        result = _DoExecute(input, output);
        // Repeated on each tick, as another action under the same ancestor, such as a parallel
        // node, may have reported itself there meanwhile.
        SetActiveNode(this);
        if (result == STATUS_FINISH || result < 0) {
            _stage = STAGE_FINISHED;
        }
    }
    if (_stage == STAGE_FINISHED) {
        if (_needExit) {
            _DoExit(input, result);
        }
        _stage = STAGE_READY;
        _needExit = false;
        SetActiveNode(nullptr);
    }
    return result;
}

void BevNodeTerminal::_DoEnter(const AnyData& /*input*/) {}

BevRunningStatus BevNodeTerminal::_DoExecute(const AnyData& /*input*/, AnyData& /*output*/) {
    return STATUS_FINISH;
}

void BevNodeTerminal::_DoExit(const AnyData& /*input*/, BevRunningStatus /*exitStatus*/) {}

}  // namespace MBev

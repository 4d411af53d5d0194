/*
 * Carries a finished run on for more frames, calling end first and stopping once afterFrame
 * returns false.
 */
#include "sim/FrameWatch.h"

#include "engine/platform/RunLoop.h"

void FrameWatch::runOn(const BattleLayer& layer, long frame, int frames, double frameSeconds) {
    end(layer);
    for (int i = 0; i < frames; ++i) {
        engine::RunLoop::step(frameSeconds);
        if (!afterFrame(layer, ++frame)) {
            return;
        }
    }
}

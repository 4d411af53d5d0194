#pragma once

namespace engine {
class Action;
class MoveTo;
class Node;
struct Vec2;
}  // namespace engine

// Ready-made action recipes. Each returns an action for the caller to run unless it says it
// runs it.
class ActionUtil {
public:
    // Scales to 1 with an overshoot, after `delay` seconds when delay > 0.
    static engine::Action* actionScaleIn(float delay, float duration);
    // Scales to `scale` with an overshoot while easing to `target`.
    static engine::Action* actionScaleInAndMove(const engine::Vec2& target, float scale,
                                                float delay, float duration);
    // The same, with the move inside it in `move`, whose end may be set again before the
    // action runs again.
    static engine::Action* actionScaleInAndMove(const engine::Vec2& target, float scale,
                                                float delay, float duration, engine::MoveTo*& move);
    // A 0.1 s shake of 4 pixels, forever when `repeatForever`. The first argument is unused;
    // callers pass a length that the shake does not take.
    static engine::Action* actionShake(float unused, bool repeatForever);
    // Pops the node up (fade in, one small hop), then after `duration` seconds removes or
    // hides it. Stops whatever the node was running.
    static void runActionTip(engine::Node* node, float duration, bool removeAtEnd);
    // The two actions of a tip, for one who runs them again: the pop-up, and the wait that
    // ends with the node removed or hidden. runActionTip readies the node before running them.
    static engine::Action* actionTipPopUp();
    static engine::Action* actionTipEnd(float duration, bool removeAtEnd);
    static void readyForTip(engine::Node* node);
};

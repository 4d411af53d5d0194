/*
 * Composes small engine actions into the scale-in, shake and tip effects. Most functions only
 * build an action and leave running it to the caller; runActionTip() and readyForTip() act on the
 * node itself.
 */
#include "utils/ActionUtil.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"
#include "utils/Shake.h"

using namespace engine;

namespace {

// Null when there is nothing to wait for; sequences skip null steps.
DelayTime* waitFor(float delay) {
    // A negative delay counts as none.
    return delay > 0.0f ? DelayTime::create(delay) : nullptr;
}

}  // namespace

Action* ActionUtil::actionScaleIn(float delay, float duration) {
    return Sequence::create(waitFor(delay), EaseBackOut::create(ScaleTo::create(duration, 1.0f)));
}

Action* ActionUtil::actionScaleInAndMove(const Vec2& target, float scale, float delay,
                                         float duration) {
    // Takes the pointer the longer overload hands back, which is not needed here.
    MoveTo* move = nullptr;
    return actionScaleInAndMove(target, scale, delay, duration, move);
}

Action* ActionUtil::actionScaleInAndMove(const Vec2& target, float scale, float delay,
                                         float duration, MoveTo*& move) {
    move = MoveTo::create(duration, target);
    // Both parts last `duration`, so the node reaches its size and its place together.
    Spawn* popOut = Spawn::create(EaseBackOut::create(ScaleTo::create(duration, scale)),
                                  EaseOut::create(move, 0.3f));
    return Sequence::create(waitFor(delay), popOut);
}

Action* ActionUtil::actionShake(float /*unused*/, bool repeatForever) {
    Shake* shake = Shake::create(0.1f, 4.0f);
    if (repeatForever) {
        return RepeatForever::create(shake);
    }
    return shake;
}

void ActionUtil::runActionTip(Node* node, float duration, bool removeAtEnd) {
    if (node == nullptr) {
        return;
    }
    // Must come first, because its stopAllActions() would also end the two actions started below.
    readyForTip(node);
    node->runAction(actionTipPopUp());
    // Runs beside the pop-up, not after it, so `duration` includes the 0.3 s fade-in: with 2
    // seconds the node is fully opaque for about 1.7.
    node->runAction(actionTipEnd(duration, removeAtEnd));
}

void ActionUtil::readyForTip(Node* node) {
    node->stopAllActions();
    node->setVisible(true);
    node->setOpacity(0);
}

Action* ActionUtil::actionTipPopUp() {
    // The zero offset brings the hop back to where it began.
    return Spawn::create(FadeIn::create(0.3f),
                         EaseIn::create(JumpBy::create(0.1f, Vec2(), 30.0f, 1), 0.3f));
}

Action* ActionUtil::actionTipEnd(float duration, bool removeAtEnd) {
    FiniteTimeAction* end = removeAtEnd ? static_cast<FiniteTimeAction*>(RemoveSelf::create())
                                        : static_cast<FiniteTimeAction*>(Hide::create());
    return Sequence::create(DelayTime::create(duration), end);
}

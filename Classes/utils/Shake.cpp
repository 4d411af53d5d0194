/*
 * An interval action that notes the target's position when it starts and, on each update, places
 * it at that position plus a fresh random offset per axis. Offsets are measured from the start and
 * not from the last step, so they never add up to a drift.
 */
#include "utils/Shake.h"

#include "engine/base/Random.h"
#include "engine/scene/Node.h"

using namespace engine;

Shake* Shake::create(float duration, float strength) {
    return create(duration, strength, strength);
}

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    auto* shake = new Shake();
    return autoreleased(shake, shake->initWithDuration(duration, strengthX, strengthY));
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _strengthX = strengthX;
    _strengthY = strengthY;
    return true;
}

Shake* Shake::clone() const {
    return create(_duration, _strengthX, _strengthY);
}

Shake* Shake::reverse() const {
    return create(_duration, -_strengthX, -_strengthY);
}

void Shake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _initialX = target->getPositionX();
    _initialY = target->getPositionY();
}

// A target that started at x = 100 with a strength of 5 lands between 95 and 105, however far the
// action has run.
void Shake::update(float /*progress*/) {
    // Two statements, so the draws happen in the same order on every compiler.
    float x = _initialX + random(-_strengthX, _strengthX);
    float y = _initialY + random(-_strengthY, _strengthY);
    _target->setPosition(x, y);
}

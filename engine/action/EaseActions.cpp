/*
 * Bends the timing of another interval action. The wrapper takes the inner action's duration,
 * starts it on the same target and, on each update, passes on the progress given by the subclass's
 * ease curve instead of the plain one. The inner action is held for the wrapper's whole life, and
 * every method after a successful initWithAction relies on it being non-null.
 */
#include "engine/action/EaseActions.h"

#include <cmath>

namespace engine {

namespace {

// The usual overshoot of back easing: about ten per cent.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

ActionEase::~ActionEase() = default;

// A null action fails before anything is set, and each create hands that result to autoreleased.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        return false;
    }
    initWithDuration(action->getDuration());
    _inner.reset(action);
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::update(float progress) {
    // The ends bypass the curve, so rounding in it can't leave the inner action just short of its
    // final state.
    if (progress >= 1.0f) {
        _inner->update(1.0f);
    } else if (progress <= 0.0f) {
        _inner->update(0.0f);
    } else {
        _inner->update(ease(progress));
    }
}

void ActionEase::stop() {
    // An inner action without a target is not running, so only the wrapper itself is stopped.
    if (_inner->getTarget() != nullptr) {
        _inner->stop();
    }
    ActionInterval::stop();
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* ease = new EaseIn();
    ease->_rate = rate;
    return autoreleased(ease, ease->initWithAction(action));
}

float EaseIn::ease(float progress) const {
    return std::pow(progress, _rate);
}

EaseIn* EaseIn::clone() const {
    return create(_inner->clone(), _rate);
}

EaseIn* EaseIn::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    // The reciprocal rate goes with the reversed action: rate 2 becomes 0.5, so halfway maps to
    // about 0.71 instead of 0.25. An inner action with no reverse gives null.
    return reversed != nullptr ? create(reversed, 1.0f / _rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* ease = new EaseOut();
    ease->_rate = rate;
    return autoreleased(ease, ease->initWithAction(action));
}

float EaseOut::ease(float progress) const {
    return std::pow(progress, 1.0f / _rate);
}

EaseOut* EaseOut::clone() const {
    return create(_inner->clone(), _rate);
}

EaseOut* EaseOut::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed != nullptr ? create(reversed, 1.0f / _rate) : nullptr;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    auto* ease = new EaseBackIn();
    return autoreleased(ease, ease->initWithAction(action));
}

float EaseBackIn::ease(float t) const {
    // Negative early on: about -0.088 at t = 0.5, so the inner action must accept progress below
    // 0.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

EaseBackIn* EaseBackIn::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed != nullptr ? EaseBackOut::create(reversed) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    auto* ease = new EaseBackOut();
    return autoreleased(ease, ease->initWithAction(action));
}

float EaseBackOut::ease(float t) const {
    float u = t - 1.0f;
    // EaseBackIn mirrored, 1 - in(1 - t): t = 0.5 gives about 1.088, so progress above 1 reaches
    // the inner action.
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

EaseBackOut* EaseBackOut::clone() const {
    return create(_inner->clone());
}

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed != nullptr ? EaseBackIn::create(reversed) : nullptr;
}

}  // namespace engine

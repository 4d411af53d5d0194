/*
 * Keeps the target and the clock of running actions, turning frame times into the progress that
 * `update` receives; a restart clears the clock and the done flag.
 */
#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {

namespace {

// Sixty frames of 1/60 s (a float) must finish a one-second action.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
}

// `_originalTarget` stays, since ActionManager::removeAction looks the action up by it.
void Action::stop() {
    _target = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(duration, 0.0f);
    _elapsed = 0.0;
    _done = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _done = false;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    double progress = 1.0;
    // Half a second into a two-second action gives 0.25. A zero duration skips the division and
    // finishes on the first step.
    if (_duration > 0.0f && _elapsed + kTimeEpsilon < _duration) {
        progress = std::max(0.0, _elapsed / _duration);
    }
    _done = progress >= 1.0;
    update(static_cast<float>(progress));
}

bool ActionInterval::isDone() const {
    return _done;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    _done = true;
    update(1.0f);
}

}  // namespace engine

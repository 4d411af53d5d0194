/*
 * Combines actions into larger ones: in a row, side by side, a number of times or without end. The
 * finite ones take overall progress from 0 to 1 in update, turn it into each child's own progress
 * and drive the child through startWithTarget, update and stop. RepeatForever has no end to
 * measure progress against, so it passes on raw frame time through step instead. A child may stop
 * its composite while it runs, so the loops check _target before they go on.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Slack for rounding when times, fractions and round counts are compared. Without it a step that
// reaches 0.9999999 of its length would stay unfinished until a later update.
constexpr double kTimeEpsilon = 1e-6;

// The reversed copies of a list, or an empty list when any of them has no reverse.
std::vector<FiniteTimeAction*> reversedEach(const Vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions) {
        FiniteTimeAction* r = action->reverse();
        if (r == nullptr) {
            // Callers compare sizes to tell this failure from an empty list, which reverses to an
            // empty list.
            return {};
        }
        reversed.push_back(r);
    }
    return reversed;
}

// Children are copied, not shared, because each holds the target and state of its own run.
std::vector<FiniteTimeAction*> clonedEach(const Vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> cloned;
    for (FiniteTimeAction* action : actions) {
        cloned.push_back(action->clone());
    }
    return cloned;
}

}  // namespace

// --- Sequence ----------------------------------------------------------------------------

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            sequence->_actions.pushBack(action);
            // The sum of the lengths before this step: lengths 1, 3 and 2 give starts 0, 1 and 4.
            sequence->_starts.push_back(total);
            total += action->getDuration();
        }
    }
    sequence->initWithDuration(static_cast<float>(total));
    return autoreleased(sequence, true);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // 0 means not started, 1 running, 2 finished. The reset lets the same sequence be run again.
    _states.assign(_actions.size(), 0);
}

// One long frame may pass several steps, and each still gets its start, its final update and its
// stop, so no effect is lost. With lengths 1 and 3, progress 0.5 is time 2: the first step
// finishes and the second runs at (2 - 1) / 3.
void Sequence::update(float progress) {
    double now = static_cast<double>(progress) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == 2) {
            continue;
        }
        FiniteTimeAction* action = _actions.at(i);
        if (progress < 1.0f && now + kTimeEpsilon < _starts[i]) {
            return;
        }
        if (_states[i] == 0) {
            action->startWithTarget(_target);
            _states[i] = 1;
        }
        double length = action->getDuration();
        // A step of zero length is complete as soon as its start time comes, which also avoids
        // dividing by zero.
        double local = length > 0.0 ? (now - _starts[i]) / length : 1.0;
        // Full progress finishes every remaining step, even if the rounded times fall just short
        // of its end.
        if (progress >= 1.0f || local + kTimeEpsilon >= 1.0) {
            action->update(1.0f);
            action->stop();
            _states[i] = 2;
        } else {
            action->update(static_cast<float>(std::max(local, 0.0)));
            return;
        }
        // The step may have stopped this sequence, e.g. a callback that stops all actions.
        if (_target == nullptr) {
            return;
        }
    }
}

void Sequence::stop() {
    for (size_t i = 0; i < _states.size(); ++i) {
        // Only a running step has a start to undo; finished ones were stopped in update, and the
        // rest never began.
        if (_states[i] == 1) {
            _actions.at(i)->stop();
            _states[i] = 2;
        }
    }
    ActionInterval::stop();
}

Sequence* Sequence::clone() const {
    return createWithList(clonedEach(_actions));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reversedEach(_actions);
    if (reversed.size() != _actions.size()) {
        return nullptr;
    }
    std::reverse(reversed.begin(), reversed.end());
    return createWithList(reversed);
}

// --- Spawn -------------------------------------------------------------------------------

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            spawn->_actions.pushBack(action);
            longest = std::max(longest, action->getDuration());
        }
    }
    spawn->initWithDuration(longest);
    return autoreleased(spawn, true);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // Unlike in a sequence, all children start at once, so each one's local time is the spawn's
    // own time.
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
    }
}

void Spawn::update(float progress) {
    double now = static_cast<double>(progress) * _duration;
    for (size_t i = 0; i < _actions.size() && _target != nullptr; ++i) {
        if (_finished[i]) {
            continue;
        }
        FiniteTimeAction* action = _actions.at(i);
        // Each child is scaled by its own length, not the longest. With lengths 1 and 4, progress
        // 0.5 is time 2: the first child finishes and the second is at 0.5.
        double length = action->getDuration();
        double local = length > 0.0 ? now / length : 1.0;
        if (progress >= 1.0f || local + kTimeEpsilon >= 1.0) {
            action->update(1.0f);
            action->stop();
            _finished[i] = true;
        } else {
            action->update(static_cast<float>(local));
        }
    }
}

void Spawn::stop() {
    for (size_t i = 0; i < _finished.size(); ++i) {
        // Children that ended early were already stopped in update.
        if (!_finished[i]) {
            _actions.at(i)->stop();
            _finished[i] = true;
        }
    }
    ActionInterval::stop();
}

Spawn* Spawn::clone() const {
    return createWithList(clonedEach(_actions));
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed = reversedEach(_actions);
    return reversed.size() == _actions.size() ? createWithList(reversed) : nullptr;
}

// --- Repeat ------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->_inner.reset(action);
    // Zero times counts as one, so the loop in update has at least one round to play.
    repeat->_times = std::max(times, 1u);
    repeat->initWithDuration(action->getDuration() * static_cast<float>(repeat->_times));
    return autoreleased(repeat, true);
}

Repeat::~Repeat() = default;

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _inner->startWithTarget(target);
}

// The whole part of the rounds says how many must be complete, the fraction how far the current
// one is. Three times at progress 0.5 is 1.5 rounds: one round is finished, the action restarts
// and is then updated to 0.5.
void Repeat::update(float progress) {
    double rounds = progress >= 1.0f ? _times : static_cast<double>(progress) * _times;
    auto whole = static_cast<unsigned>(std::floor(rounds + kTimeEpsilon));
    while (_completed < whole && _completed < _times) {
        _inner->update(1.0f);
        _inner->stop();
        ++_completed;
        if (_target == nullptr) {
            return;
        }
        // No restart after the last round, so the inner action is left stopped when the repeat
        // ends.
        if (_completed < _times) {
            _inner->startWithTarget(_target);
        }
    }
    if (_completed < _times) {
        // The slack above may complete a round slightly early, which makes the difference a little
        // negative; the clamp turns that into 0.
        _inner->update(static_cast<float>(std::clamp(rounds - _completed, 0.0, 1.0)));
    }
}

void Repeat::stop() {
    if (_completed < _times && _inner->getTarget() != nullptr) {
        _inner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = _inner->reverse();
    return reversed != nullptr ? create(reversed, _times) : nullptr;
}

// --- RepeatForever -----------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (action == nullptr) {
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->_inner.reset(action);
    return autoreleased(repeat, true);
}

RepeatForever::~RepeatForever() = default;

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    // Several rounds may fit in one long frame; a zero-length action runs once per frame.
    while (_inner->isDone() && _target != nullptr) {
        // Time past the end goes to the next round, so the rhythm does not drift with the frame
        // rate. An action of 0.5 that has run for 1.2 hands on 0.7.
        double over = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A zero-length action is done again at once, so without this exit the loop would not end.
        if (_inner->getDuration() <= 0.0f || over <= 0.0) {
            break;
        }
        _inner->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    // The inner action may already be stopped, for example between the stop and restart in step.
    if (_inner->getTarget() != nullptr) {
        _inner->stop();
    }
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed != nullptr ? create(reversed) : nullptr;
}

}  // namespace engine

/*
 * Actions that change one property of a node over a duration. Creation stores the duration and the
 * goal; startWithTarget then reads the node's current value, and update computes the new value
 * from that start and the progress. Since nothing accumulates from frame to frame, skipped or
 * uneven frames do not alter the result, but changes made to the same property by others meanwhile
 * are overwritten. Most updates treat progress of 1 or more apart, so that they finish on the
 * exact goal.
 */
#include "engine/action/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Shared tail of the create methods. The action is handed back autoreleased and still usable, so
// callers fill in their own fields afterwards.
template <class T>
T* made(T* action, float duration) {
    action->initWithDuration(duration);
    return autoreleased(action, true);
}

float lerp(float from, float to, float progress) {
    return from + (to - from) * progress;
}

uint8_t lerpByte(uint8_t from, uint8_t to, float progress) {
    // Rounds to the nearest step instead of cutting off: halfway from 0 to 255 is 127.5, which
    // becomes 128.
    return static_cast<uint8_t>(std::lround(lerp(from, to, progress)));
}

}  // namespace

DelayTime* DelayTime::create(float duration) {
    return made(new DelayTime(), duration);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = made(new MoveTo(), duration);
    action->_end = position;
    return action;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not at creation, because the node may have moved by the time the action
    // starts.
    _start = target->getPosition();
}

void MoveTo::update(float progress) {
    // The end is set directly, as start plus difference may miss it by a rounding error.
    _target->setPosition(progress >= 1.0f ? _end : _start + (_end - _start) * progress);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = made(new MoveBy(), duration);
    action->_delta = delta;
    return action;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    // Fixed once per start, so running the action again moves on from wherever the node then is.
    _end = _start + _delta;
}

void MoveBy::update(float progress) {
    _target->setPosition(progress >= 1.0f ? _end : _start + _delta * progress);
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = made(new ScaleTo(), duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    return action;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float progress) {
    if (progress >= 1.0f) {
        _target->setScale(_endX, _endY);
    } else {
        _target->setScale(lerp(_startX, _endX, progress), lerp(_startY, _endY, progress));
    }
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = made(new RotateTo(), duration);
    action->_end = degrees;
    return action;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // fmod keeps the sign and leaves less than a full turn; the branches then pick the shorter
    // direction. From 350 to 10 the difference is -340, which becomes +20. Exactly half a turn
    // keeps its sign.
    float turn = std::fmod(_end - _start, 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    _turn = turn;
}

void RotateTo::update(float progress) {
    // The turn may pass 360: going from 350 to 10 climbs towards 370, and the last step sets 10
    // itself.
    _target->setRotation(progress >= 1.0f ? _end : _start + _turn * progress);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = made(new RotateBy(), duration);
    action->_delta = degrees;
    return action;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float progress) {
    // The cap makes a late last frame stop at start plus delta, which is not wrapped into 0 to
    // 360.
    _target->setRotation(_start + _delta * std::min(progress, 1.0f));
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = made(new FadeTo(), duration);
    action->_end = opacity;
    return action;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float progress) {
    _target->setOpacity(progress >= 1.0f ? _end : lerpByte(_start, _end, progress));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = made(new FadeIn(), duration);
    // Only the goal is fixed; the fade begins at the opacity the node has when the action starts.
    action->_end = 255;
    return action;
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = made(new FadeOut(), duration);
    action->_end = 0;
    return action;
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, Color3B(r, g, b));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = made(new TintTo(), duration);
    action->_end = color;
    return action;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float progress) {
    if (progress >= 1.0f) {
        _target->setColor(_end);
        return;
    }
    // The channels are blended separately, and each is rounded on its own.
    _target->setColor(Color3B(lerpByte(_start.r, _end.r, progress),
                              lerpByte(_start.g, _end.g, progress),
                              lerpByte(_start.b, _end.b, progress)));
}

Blink* Blink::create(float duration, int times) {
    auto* action = made(new Blink(), duration);
    // At least one, because update divides by this count.
    action->_times = std::max(times, 1);
    return action;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float progress) {
    if (progress >= 1.0f) {
        // Restores what was found at the start, so a node that was hidden before ends hidden.
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is hidden for its first half and shown for its second.
    float slice = 1.0f / static_cast<float>(_times);
    // Position inside the current blink. With two blinks a slice is 0.5, so at progress 0.6 this
    // is 0.1, under 0.25, and the node is hidden.
    float within = std::fmod(progress, slice);
    _target->setVisible(within > slice * 0.5f);
}

void Blink::stop() {
    // A blink cut short during its hidden half would otherwise leave the node invisible.
    if (_target != nullptr) {
        _target->setVisible(_originalVisible);
    }
    ActionInterval::stop();
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* action = made(new JumpBy(), duration);
    action->_delta = delta;
    action->_height = height;
    action->_jumps = std::max(jumps, 1);
    return action;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpBy::update(float progress) {
    if (progress >= 1.0f) {
        _target->setPosition(_start + _delta);
        return;
    }
    // The whole part counts finished hops and the fraction is the way through the current one.
    float hop = std::fmod(progress * static_cast<float>(_jumps), 1.0f);
    // A parabola that is 0 at both ends of a hop and 1 in its middle. With height 50 and two
    // jumps, progress 0.25 gives hop 0.5 and a lift of the full 50.
    float lift = _height * 4.0f * hop * (1.0f - hop);
    _target->setPosition(_start + Vec2(_delta.x * progress, _delta.y * progress + lift));
}

}  // namespace engine

/*
 * Turns one touch into a knob position that others read as direction and distance. The touch
 * handlers move the logical knob at once, while updatePos, scheduled each frame, lets the thumb
 * picture catch up. Active and Inactive switch the schedule and the touch listener together, and
 * initWithCenter ends up with both on.
 */
#include "utils/Joystick.h"

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"

using engine::Vec2;

namespace {

// A touch may start this far outside the pad picture and still take the stick.
constexpr float kTouchMargin = 100.0f;
// The share of the remaining way the thumb covers each frame.
constexpr float kThumbEasing = 0.5f;
// Active and Inactive have to use the same key, or the update would not be unscheduled.
constexpr const char* kUpdateKey = "Joystick::updatePos";

}  // namespace

Joystick* Joystick::create(const Vec2& center, float radius, engine::Sprite* thumb,
                           engine::Sprite* pad, bool isAxisSnap, bool isDynamic) {
    auto* joystick = new Joystick();
    return engine::autoreleased(
        joystick, joystick->initWithCenter(center, radius, thumb, pad, isAxisSnap, isDynamic));
}

Joystick::Joystick() {
    _listener.reset(engine::EventListenerTouchOneByOne::create());
    // A touch that onTouchBegan accepts goes no further to listeners below; a refused one does.
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    _listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        onTouchMoved(touch, event);
    };
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    // Copied from the ended handler, so it has to be set after it; a cancelled touch then also
    // lets the knob go back.
    _listener->onTouchCancelled = _listener->onTouchEnded;
}

Joystick::~Joystick() {
    // The listener's callbacks hold this object's pointer, so the dispatcher must drop them before
    // it is gone.
    _eventDispatcher->removeEventListener(_listener.get());
}

bool Joystick::initWithCenter(const Vec2& center, float radius, engine::Sprite* thumb,
                              engine::Sprite* pad, bool isAxisSnap, bool isDynamic) {
    if (!Layer::init() || thumb == nullptr || pad == nullptr) {
        return false;
    }
    _radius = radius;
    _thumb = thumb;
    _isAxisSnap = isAxisSnap;
    _isDynamic = isDynamic;
    _center = isDynamic ? Vec2() : center;
    _knob = _center;
    pad->setPosition(_center);
    thumb->setPosition(_center);
    addChild(pad, 0, kPadTag);
    addChild(thumb);
    if (isDynamic) {
        setVisible(false);
    }
    Active();
    // A pad 200 wide accepts touches up to 100 + 100 = 200 from the centre. A dynamic stick
    // ignores this limit.
    _touchRadius = pad->getContentSize().width / 2 + kTouchMargin;
    return true;
}

void Joystick::Active() {
    if (_active) {
        return;
    }
    _active = true;
    schedule([this](float dt) { updatePos(dt); }, kUpdateKey);
    _eventDispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Joystick::Inactive() {
    if (!_active) {
        return;
    }
    _active = false;
    unschedule(kUpdateKey);
    _eventDispatcher->removeEventListener(_listener.get());
}

// Points against the push: a knob to the right of the centre gives (-1, 0).
Vec2 Joystick::getDirection() const {
    return (_center - _knob).getNormalized();
}

float Joystick::getVelocity() const {
    return _center.distance(_knob);
}

Vec2 Joystick::touchPoint(const engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

// With the centre at (0, 0) and radius 100, an offset of (30, -40) becomes (60, -80) on the rim
// and then (0, -80), so the result may lie inside the rim.
Vec2 Joystick::snapped(const Vec2& point) const {
    Vec2 offset = point - _center;
    Vec2 result = _center + offset.getNormalized() * _radius;
    if (std::fabs(offset.x) > std::fabs(offset.y)) {
        result.y = _center.y;
    } else {
        result.x = _center.x;
    }
    return result;
}

bool Joystick::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!_active) {
        return false;
    }
    setVisible(true);
    Vec2 point = touchPoint(touch);
    if (!_isDynamic && point.distance(_center) > _touchRadius) {
        return false;
    }
    _knob = _isAxisSnap ? snapped(point) : point;
    if (_isDynamic) {
        // Centre and knob coincide, so the direction stays zero until the finger moves, and both
        // pictures jump there without easing.
        _center = _knob;
        _thumb->setPosition(_center);
        getChildByTag(kPadTag)->setPosition(_center);
    }
    return true;
}

void Joystick::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    Vec2 point = touchPoint(touch);
    if (_isAxisSnap) {
        point = snapped(point);
    }
    if (point.distance(_center) > _radius) {
        // Keeps the angle and shortens the reach: with radius 100, a point (300, 400) from the
        // centre puts the knob at (60, 80).
        _knob = _center + (point - _center).getNormalized() * _radius;
    } else {
        _knob = point;
    }
}

void Joystick::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    _knob = _center;
    if (_isDynamic) {
        setVisible(false);
    }
}

void Joystick::updatePos(float /*dt*/) {
    // Half of the gap is closed per frame whatever its length: 80 becomes 40, then 20.
    _thumb->setPosition(_thumb->getPosition() + (_knob - _thumb->getPosition()) * kThumbEasing);
}

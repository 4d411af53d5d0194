/*
 * Carries a pickup from creation through collection to reuse. Each kind's init hands its picture,
 * scale and delay to initPicture, which keeps the object invalid until the wait ends. destroy
 * takes a valid one off the map, and initAgain resets its state and runs the same init again.
 */
#include "world/PickupObject.h"

#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "utils/ActionUtil.h"
#include "world/FramePicture.h"
#include "world/WorldOwner.h"

PickupObject::PickupObject(WorldOwner* owner, eMOType type) : _owner(owner) {
    setMOType(type);
}

bool PickupObject::initPicture(const std::string& frame, float scale, float collectDelay) {
    _sprite = showFrame(this, _sprite, frame);
    if (!_sprite) {
        return false;
    }
    _sprite->setScale(scale);
    const engine::Size& picture = _sprite->getContentSize();
    setContentSize(picture);
    // The content size stays unscaled, so the scale enters here: a picture 40 wide at 0.7 gives a
    // radius of 14.
    setCollisionR(picture.width * scale * 0.5f);
    setIsValid(false);
    _collectable.run(this, collectDelay);
    return true;
}

bool PickupObject::initAgain() {
    // What a new one starts with that a spent one may have lost: an expired crate has no
    // life, a blinking one may have stopped unseen.
    setLife(1);
    setPosition(engine::Vec2());
    setRotation(0.0f);
    setScale(1.0f);
    setVisible(true);
    return init();
}

void PickupObject::popOutTo(const engine::Vec2& target, float seconds) {
    // An action that still has a target is in use, and a kept one fits only its own duration;
    // otherwise just the end point changes.
    if (!_popOut || _popOut->getTarget() != nullptr || _popOutSeconds != seconds) {
        _popOut.reset(ActionUtil::actionScaleInAndMove(target, 1.0f, 0.0f, seconds, _popOutMove));
        _popOutSeconds = seconds;
    }
    // Points into the action _popOut holds, so both are replaced together.
    _popOutMove->setEndPosition(target);
    runAction(_popOut.get());
}

void PickupObject::setPosition(const engine::Vec2& position) {
    MovingObject::setPosition(position);
    if (_owner) {
        _owner->pickupMoved(this);
    }
}

void PickupObject::destroy() {
    // A second call does nothing, nor does one before the collect delay ends.
    if (!getIsValid()) {
        return;
    }
    setIsValid(false);
    removeFromParent();
}

PowerObject* PowerObject::create(WorldOwner* owner) {
    auto* power = new PowerObject(owner);
    return engine::autoreleased(power, power->init());
}

bool PowerObject::init() {
    return engine::Node::init() && initPicture("game_power.png", 0.7f, 1.0f);
}

MedikitObject* MedikitObject::create(WorldOwner* owner) {
    auto* medikit = new MedikitObject(owner);
    return engine::autoreleased(medikit, medikit->init());
}

bool MedikitObject::init() {
    return engine::Node::init() && initPicture("item_hp_up.png", 1.0f, 0.3f);
}

/*
 * Rolls one special round for a crate, shows its icon and counts its time down in tick. The last
 * stretch starts a single blink, and running out sets the life to 0, after which tick does
 * nothing.
 */
#include "world/BulletBoxObject.h"

#include "engine/action/IntervalActions.h"
#include "engine/base/Random.h"

namespace {

constexpr int kBlinks = 20;

const char* iconOf(EBulletType kind) {
    switch (kind) {
        case BULLET_BOOM:
            return "b_boom.png";
        case BULLET_DOUBLE:
            return "b_double.png";
        default:
            return "b_laser.png";
    }
}

}  // namespace

BulletBoxObject* BulletBoxObject::create(WorldOwner* owner) {
    auto* box = new BulletBoxObject(owner);
    return engine::autoreleased(box, box->init());
}

bool BulletBoxObject::init() {
    if (!engine::Node::init()) {
        return false;
    }
    _bulletKind = static_cast<EBulletType>(engine::random(BULLET_BOOM, BULLET_LASER));
    if (!initPicture(iconOf(_bulletKind), 1.0f, 0.3f)) {
        return false;
    }
    _timeLeft = kLifeSeconds;
    _blinking = false;
    return true;
}

void BulletBoxObject::tick(float dt) {
    if (!getIsValid() || getLife() <= 0) {
        return;
    }
    _timeLeft -= dt;
    if (_timeLeft <= 0.0f) {
        _timeLeft = 0.0f;
        setLife(0);
    }
    // With 3.1 seconds left, a dt of 0.2 gives 2.9, below 3, and the blink starts; the flag keeps
    // later ticks from starting it again.
    if (_timeLeft < kBlinkSeconds && !_blinking) {
        _blinking = true;
        // Kept for the blinks of the crate's later lives, once it is used again.
        if (!_blink || _blink->getTarget() != nullptr) {
            // A blink that still has a target is in use, so a new one takes its place.
            _blink.reset(engine::Blink::create(kBlinkSeconds, kBlinks));
        }
        runAction(_blink.get());
    }
}

/*
 * Sets up a crate as closed and full of coins, then lets destroy act by its state: a closed crate
 * opens and starts the coin animation, an open one goes on to PickupObject::destroy.
 */
#include "world/BoxObject.h"

#include "engine/2d/Animate.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "utils/AnimationUtil.h"

BoxObject* BoxObject::create(WorldOwner* owner) {
    auto* box = new BoxObject(owner);
    return engine::autoreleased(box, box->init());
}

bool BoxObject::init() {
    if (!engine::Node::init() || !initPicture("game_box.png", 1.0f, 0.3f)) {
        return false;
    }
    setOpenStatus(kClosed);
    setSubType(BOX_SUB_COIN);
    return true;
}

void BoxObject::destroy() {
    if (!getIsValid()) {
        return;
    }
    if (getOpenStatus() == kClosed) {
        // Set before the animation is fetched, so the crate opens even if there is none.
        setOpenStatus(kOpen);
        if (engine::Animate* spin = AnimationUtil::getCoinAction()) {
            _sprite->runAction(engine::RepeatForever::create(spin));
        }
        return;
    }
    PickupObject::destroy();
}

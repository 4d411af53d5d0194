/*
 * Keeps one ring of effects per type and replays the oldest when it has finished. spawn asks
 * freeEffect for an idle effect, resets its sprite, adds it to the parent and runs its stored
 * action; the closing RemoveSelf takes the sprite out again, and having no parent is what marks it
 * as idle.
 */
#include "utils/EffectPool.h"

#include <algorithm>
#include <utility>

#include "engine/2d/Animate.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"

using namespace engine;

Sprite* EffectPool::spawn(Node* parent, const Vec2& position, EAniTypeDef type) {
    Effect* effect = parent != nullptr ? freeEffect(type) : nullptr;
    if (effect == nullptr) {
        return nullptr;
    }
    Sprite* sprite = effect->sprite.get();
    // The last run left the sprite on another frame, so the first one is put back.
    sprite->setSpriteFrame(effect->firstFrame.get());
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->setRotation(0.0f);
    sprite->setScale(1.0f);
    sprite->setPosition(position);
    parent->addChild(sprite);
    sprite->runAction(effect->play.get());
    return sprite;
}

EffectPool::Effect* EffectPool::freeEffect(EAniTypeDef type) {
    if (type < 0 || type >= kEffectTypeCount) {
        return nullptr;
    }
    Kind& kind = _kinds[type];
    if (kind.count > 0 && !playing(kind.slots[kind.head])) {
        // Taking the oldest out before pushing frees a slot, so a replay never makes the ring
        // grow.
        Effect oldest = std::move(kind.slots[kind.head]);
        kind.head = (kind.head + 1) % kind.slots.size();
        --kind.count;
        return pushNewest(kind, std::move(oldest));
    }
    Sprite* sprite = AnimationUtil::createEffectSprite(type);
    Animate* animate = AnimationUtil::createEffectAnimate(type);
    if (sprite == nullptr || animate == nullptr) {
        return nullptr;
    }
    Effect made;
    made.sprite.reset(sprite);
    made.firstFrame.reset(sprite->getSpriteFrame());
    made.play.reset(Sequence::create(animate, RemoveSelf::create()));
    return pushNewest(kind, std::move(made));
}

// The returned pointer holds only until the next push of this type, which may move the slots.
EffectPool::Effect* EffectPool::pushNewest(Kind& kind, Effect effect) {
    if (kind.count == kind.slots.size()) {
        // Full: twice the room, the oldest first again.
        std::vector<Effect> grown(std::max<size_t>(1, 2 * kind.slots.size()));
        // With 4 slots, all used, and head 3, slots 3, 0, 1, 2 move to 0 to 3 and the new effect
        // lands in slot 4 of 8.
        for (size_t i = 0; i < kind.count; ++i) {
            grown[i] = std::move(kind.slots[(kind.head + i) % kind.slots.size()]);
        }
        kind.slots = std::move(grown);
        kind.head = 0;
    }
    Effect& slot = kind.slots[(kind.head + kind.count) % kind.slots.size()];
    slot = std::move(effect);
    ++kind.count;
    return &slot;
}

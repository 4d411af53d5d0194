#include "utils/EffectPool.h"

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
    std::vector<Effect>& effects = kind.effects;
    // Usually the oldest is done; the rest are looked at only when it is not.
    for (size_t looked = 0; looked < effects.size(); ++looked) {
        const size_t at = (kind.next + looked) % effects.size();
        if (!playing(effects[at])) {
            kind.next = (at + 1) % effects.size();
            return &effects[at];
        }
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
    // As the newest, it goes just before the oldest.
    const size_t at = kind.next;
    effects.insert(effects.begin() + static_cast<std::ptrdiff_t>(at), std::move(made));
    kind.next = (at + 1) % effects.size();
    return &effects[at];
}

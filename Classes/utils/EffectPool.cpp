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
    for (Effect& effect : _effects) {
        if (effect.type == type && effect.sprite->getParent() == nullptr) {
            return &effect;
        }
    }
    Sprite* sprite = AnimationUtil::createEffectSprite(type);
    Animate* animate = AnimationUtil::createEffectAnimate(type);
    if (sprite == nullptr || animate == nullptr) {
        return nullptr;
    }
    Effect made;
    made.type = type;
    made.sprite.reset(sprite);
    made.firstFrame.reset(sprite->getSpriteFrame());
    made.play.reset(Sequence::create(animate, RemoveSelf::create()));
    _effects.push_back(std::move(made));
    return &_effects.back();
}

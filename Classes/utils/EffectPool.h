#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Retained.h"
#include "engine/scene/Action.h"
#include "utils/AnimationUtil.h"

// The effects a battle shows again and again (hit sparks, muzzle flashes, blasts): each
// sprite is kept with its animation once it has played, to play again rather than be made
// anew, so a shot makes nothing once a few of each are about.
class EffectPool {
public:
    EffectPool() = default;
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // As AnimationUtil::spawnEffectAnimation without a callback: a sprite in `parent` at
    // `position`, upright at its own size, that plays the effect once and leaves the parent.
    // Null when the effect is not loaded.
    engine::Sprite* spawn(engine::Node* parent, const engine::Vec2& position, EAniTypeDef type);

private:
    struct Effect {
        engine::Retained<engine::Sprite> sprite;
        engine::Retained<engine::SpriteFrame> firstFrame;
        engine::Retained<engine::Action> play;
    };
    // The effects of one type in the order they were last played, oldest first: the `count`
    // slots from `head` on, wrapping round. Effects of a type all play as long, so when the
    // oldest is still playing, so is every other.
    struct Kind {
        std::vector<Effect> slots;
        size_t head = 0;
        size_t count = 0;
    };

    // One of the type not playing, now the newest; made when none is. Null when it cannot be
    // made.
    Effect* freeEffect(EAniTypeDef type);
    static Effect* pushNewest(Kind& kind, Effect effect);
    static bool playing(const Effect& effect) { return effect.sprite->getParent() != nullptr; }

    std::array<Kind, kEffectTypeCount> _kinds;
};

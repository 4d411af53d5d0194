/*
 * Turns numbered sprite-frame names into animations held in the shared AnimationCache and hands
 * them out wrapped in Animate actions. Effects come from a table: initAnimation has to fill the
 * cache before createEffectAnimate can find them, and spawnEffectAnimation joins sprite and action
 * into a one-shot node. Tank and coin animations need no such step, since cachedAnimate builds
 * them on the first request.
 */
#include "utils/AnimationUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/2d/Animate.h"
#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// framePattern takes frame numbers from 1 to frameCount: "game_hurt_{}.png" with 4 stands for
// game_hurt_1.png to game_hurt_4.png.
struct EffectAnimation {
    const char* cacheName;
    const char* framePattern;
    int frameCount;
};

// Indexed by EAniTypeDef.
const EffectAnimation kEffects[] = {
    {"ani_bullet_boom", "game_hurt_{}.png", 4},
    {"ani_bullet_fire", "game_fire_{}.png", 3},
    {"ani_boom", "game_boom_{}.png", 6},
};

// The bounds check comes before the indexing. A type outside the table gives null, which callers
// pass on without logging; the log is kept for known effects that fail to load.
const EffectAnimation* effectOf(EAniTypeDef type) {
    if (type < 0 || type >= static_cast<int>(std::size(kEffects))) {
        return nullptr;
    }
    return &kEffects[type];
}

Animation* buildAnimation(const std::vector<std::string>& frameNames, float delayPerFrame) {
    Animation* animation = Animation::create();
    for (const std::string& name : frameNames) {
        animation->addSpriteFrameWithName(name);
    }
    animation->setDelayPerUnit(delayPerFrame);
    return animation;
}

// The cached animation of that key, built from the frames on first use, in a fresh action.
Animate* cachedAnimate(const std::string& key, const std::vector<std::string>& frameNames,
                       float delayPerFrame) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(key);
    if (animation == nullptr) {
        animation = buildAnimation(frameNames, delayPerFrame);
        cache->addAnimation(animation, key);
    }
    return Animate::create(animation);
}

}  // namespace

void AnimationUtil::initAnimation() {
    for (const EffectAnimation& effect : kEffects) {
        std::vector<std::string> frames;
        for (int i = 1; i <= effect.frameCount; ++i) {
            // fmt::runtime is needed because the pattern is read from the table and cannot be
            // checked at compile time.
            frames.push_back(fmt::format(fmt::runtime(effect.framePattern), i));
        }
        AnimationCache::getInstance()->addAnimation(buildAnimation(frames, 1.0f / 60.0f),
                                                    effect.cacheName);
    }
}

Sprite* AnimationUtil::createEffectSprite(EAniTypeDef type) {
    const EffectAnimation* effect = effectOf(type);
    Sprite* sprite =
        effect != nullptr
            ? Sprite::createWithSpriteFrameName(fmt::format(fmt::runtime(effect->framePattern), 1))
            : nullptr;
    if (effect != nullptr && sprite == nullptr) {
        log("spawnEffectAnimation: effect %s is not loaded", effect->cacheName);
    }
    return sprite;
}

Animate* AnimationUtil::createEffectAnimate(EAniTypeDef type) {
    const EffectAnimation* effect = effectOf(type);
    Animate* animate =
        effect != nullptr
            ? Animate::create(AnimationCache::getInstance()->getAnimation(effect->cacheName))
            : nullptr;
    if (effect != nullptr && animate == nullptr) {
        log("spawnEffectAnimation: effect %s is not loaded", effect->cacheName);
    }
    return animate;
}

Sprite* AnimationUtil::spawnEffectAnimation(Node* parent, const Vec2& position, EAniTypeDef type,
                                            std::function<void()> callback) {
    if (parent == nullptr || effectOf(type) == nullptr) {
        return nullptr;
    }
    // The action is made first, so a missing animation costs no sprite.
    Animate* animate = createEffectAnimate(type);
    Sprite* sprite = animate != nullptr ? createEffectSprite(type) : nullptr;
    // Without its animation the sprite would never remove itself.
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(position);
    parent->addChild(sprite);
    CallFunc* done = callback ? CallFunc::create(std::move(callback)) : nullptr;
    // The callback runs after the last frame but before the removal, so the sprite is still in its
    // parent at that moment.
    sprite->runAction(Sequence::create(animate, done, RemoveSelf::create()));
    return sprite;
}

// The cache key holds the level, the picture names the capped one: skin 2 at level 7 is cached as
// tank_skin_2_7 but shows tank_skin_2_5_1.png and tank_skin_2_5_2.png. Levels below 1 count as 1.
Animate* AnimationUtil::getTankMoveAction(int skin, int level) {
    level = std::max(level, 1);
    const int pictureLevel = getSkinLvID(level);
    return cachedAnimate(fmt::format("tank_skin_{}_{}", skin, level),
                         {fmt::format("tank_skin_{}_{}_1.png", skin, pictureLevel),
                          fmt::format("tank_skin_{}_{}_2.png", skin, pictureLevel)},
                         1.0f / 60.0f);
}

Animate* AnimationUtil::getEnemyTankMoveAction(int skin) {
    return cachedAnimate(fmt::format("enemy{}_3", skin),
                         {fmt::format("e{}_3_1.png", skin), fmt::format("e{}_3_2.png", skin)},
                         1.0f / 30.0f);
}

Animate* AnimationUtil::getCoinAction() {
    std::vector<std::string> frames;
    // Forward and back again, so that repeated passes join smoothly: six frames of a sixth of a
    // second make one pass a second long.
    for (int n : {1, 2, 3, 3, 2, 1}) {
        frames.push_back(fmt::format("game_coin_{}.png", n));
    }
    return cachedAnimate("game_coin", frames, 1.0f / 6.0f);
}

// Caps only the top; a level below 1 comes back unchanged, which is why getTankMoveAction raises
// it first.
int AnimationUtil::getSkinLvID(int level) {
    return std::min(level, 5);
}

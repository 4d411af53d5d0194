#pragma once

#include <functional>

namespace engine {
class Animate;
class Node;
class Sprite;
struct Vec2;
}  // namespace engine

// The effect animations, built once while loading.
enum EAniTypeDef {
    ANI_BULLET_BOOM = 0,  // where a bullet ends on a hit
    ANI_BULLET_FIRE = 1,  // muzzle flash
    ANI_BOOM = 2,         // an explosive bullet's blast
};
constexpr int kEffectTypeCount = ANI_BOOM + 1;

// The game's frame animations: hit sparks, muzzle flashes, blasts, tank tracks and coins.
class AnimationUtil {
public:
    // Builds the three effect animations into the animation cache; needs the sheets loaded.
    static void initAnimation();
    // A sprite in `parent` at `position` that plays the effect once, calls `callback` (when
    // given) and removes itself. Null when the effect's first frame is missing.
    static engine::Sprite* spawnEffectAnimation(engine::Node* parent, const engine::Vec2& position,
                                                EAniTypeDef type, std::function<void()> callback);
    // The effect's sprite at its first frame, and its animation in an action of its own; null,
    // logged, when the effect is not loaded.
    static engine::Sprite* createEffectSprite(EAniTypeDef type);
    static engine::Animate* createEffectAnimate(EAniTypeDef type);
    // One pass of a tank's tracks, built on first use and cached; callers repeat it. Null
    // when the sheets lack the frames.
    static engine::Animate* getTankMoveAction(int skin, int level);
    static engine::Animate* getEnemyTankMoveAction(int skin);
    static engine::Animate* getCoinAction();
    // The picture level of tanks and bullets: levels above 5 look like level 5.
    static int getSkinLvID(int level);
};

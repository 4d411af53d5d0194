/*
 * Exercises the helpers that build frame animations, keep them in the shared animation cache and
 * play them. The effect animations must be loaded first, and then an effect can be spawned on a
 * parent node, where it plays once, calls back and removes itself. The track and coin actions need
 * no such loading: asking for one also leaves its animation in the cache. The tests read that
 * cache by key and compare frames and delay, so the cache is state that has to be emptied between
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Animate.h"
#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "game/content/ResourceFiles.h"
#include "utils/AnimationUtil.h"

using namespace engine;

namespace {

class AnimationUtilTest : public GameResources {
protected:
    void TearDown() override {
        // The cache is a singleton and outlives the test. Effects left in it would let a later
        // test spawn one before loading, where null is expected.
        AnimationCache::getInstance()->removeAllAnimations();
        GameResources::TearDown();
    }

    static void expectFrames(const Animation* animation, const std::vector<std::string>& names,
                             float delay) {
        // An ASSERT in a helper leaves only the helper, and the calling test runs on. It is needed
        // here because the next lines dereference the pointer and index by the number of names.
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animation->getFrames().size(), names.size());
        for (size_t i = 0; i < names.size(); ++i) {
            // The frame cache hands out pointers, so this asks for the very frame it holds, in the
            // same order, not for an equal copy.
            EXPECT_EQ(animation->getFrames().at(i),
                      SpriteFrameCache::getInstance()->getSpriteFrameByName(names[i]))
                << names[i];
        }
        EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), delay);
    }

    static Animation* cached(const std::string& key) {
        return AnimationCache::getInstance()->getAnimation(key);
    }
};

}  // namespace

TEST_F(AnimationUtilTest, EffectAnimationsAreCachedByName) {
    AnimationUtil::initAnimation();
    const float frame = 1.0f / 60.0f;
    expectFrames(cached("ani_bullet_boom"),
                 {"game_hurt_1.png", "game_hurt_2.png", "game_hurt_3.png", "game_hurt_4.png"},
                 frame);
    expectFrames(cached("ani_bullet_fire"),
                 {"game_fire_1.png", "game_fire_2.png", "game_fire_3.png"}, frame);
    expectFrames(cached("ani_boom"),
                 {"game_boom_1.png", "game_boom_2.png", "game_boom_3.png", "game_boom_4.png",
                  "game_boom_5.png", "game_boom_6.png"},
                 frame);
}

TEST_F(AnimationUtilTest, AnEffectPlaysOnceCallsBackAndRemovesItself) {
    AnimationUtil::initAnimation();
    Node* layer = Node::create();
    scene->addChild(layer);
    int calls = 0;
    Sprite* flash = AnimationUtil::spawnEffectAnimation(layer, Vec2(40, 70), ANI_BULLET_FIRE,
                                                        [&calls] { ++calls; });
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getParent(), layer);
    EXPECT_EQ(flash->getPosition(), Vec2(40, 70));
    EXPECT_TRUE(flash->isFrameDisplayed(
        SpriteFrameCache::getInstance()->getSpriteFrameByName("game_fire_1.png")));
    // The extra reference keeps the sprite readable once the layer has let go of it; the release
    // below pairs with it.
    flash->retain();
    // Two steps cover 2/60 s of the 3/60 s effect, so the callback must not have run yet.
    step(2);
    EXPECT_EQ(calls, 0);
    step(2);  // three frames of 1/60 s each, then the callback and the removal
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flash->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    flash->release();

    // Without a callback it still cleans up.
    AnimationUtil::spawnEffectAnimation(layer, Vec2(), ANI_BOOM, nullptr);
    // Six pictures of 1/60 s take six steps, and the seventh leaves room for the removal.
    step(7);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AnimationUtilTest, EffectsNeedAParentAndTheirAnimations) {
    // This call has to come before the loading: the parent is valid, so only the missing animation
    // can make it fail.
    EXPECT_EQ(AnimationUtil::spawnEffectAnimation(scene, Vec2(), ANI_BOOM, nullptr), nullptr);
    AnimationUtil::initAnimation();
    EXPECT_EQ(AnimationUtil::spawnEffectAnimation(nullptr, Vec2(), ANI_BOOM, nullptr), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(AnimationUtilTest, TrackAnimationsAreKeptByLevelButDrawnWithThePictureLevel) {
    // Level 7 is above the last picture level, so the pictures are those of level 5 while the
    // cache key keeps the 7.
    Animate* tracks = AnimationUtil::getTankMoveAction(2, 7);
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->getAnimation(), cached("tank_skin_2_7"));
    expectFrames(cached("tank_skin_2_7"), {"tank_skin_2_5_1.png", "tank_skin_2_5_2.png"},
                 1.0f / 60.0f);
    // One cached animation, a fresh action every time.
    Animate* again = AnimationUtil::getTankMoveAction(2, 7);
    EXPECT_NE(again, tracks);
    EXPECT_EQ(again->getAnimation(), tracks->getAnimation());

    // Level 0 is raised to 1 before the key is made, so both key and pictures say 1 and no entry
    // for level 0 appears.
    AnimationUtil::getTankMoveAction(1, 0);
    expectFrames(cached("tank_skin_1_1"), {"tank_skin_1_1_1.png", "tank_skin_1_1_2.png"},
                 1.0f / 60.0f);
    EXPECT_EQ(cached("tank_skin_1_0"), nullptr);

    ASSERT_NE(AnimationUtil::getEnemyTankMoveAction(3), nullptr);
    expectFrames(cached("enemy3_3"), {"e3_3_1.png", "e3_3_2.png"}, 1.0f / 30.0f);
}

TEST_F(AnimationUtilTest, TheCoinSpinsForwardAndBack) {
    ASSERT_NE(AnimationUtil::getCoinAction(), nullptr);
    // Picture 3 stands twice at the turn. Six frames of 1/6 s make one pass last a second.
    expectFrames(cached("game_coin"),
                 {"game_coin_1.png", "game_coin_2.png", "game_coin_3.png", "game_coin_3.png",
                  "game_coin_2.png", "game_coin_1.png"},
                 1.0f / 6.0f);
}

TEST_F(AnimationUtilTest, PictureLevelsStopAtFive) {
    // Pairs of level and expected picture level: up to 5 they are equal, and 6 and 12 both give 5.
    const int cases[][2] = {{1, 1}, {4, 4}, {5, 5}, {6, 5}, {12, 5}};
    for (const auto& [level, picture] : cases) {
        EXPECT_EQ(AnimationUtil::getSkinLvID(level), picture) << "level " << level;
    }
}

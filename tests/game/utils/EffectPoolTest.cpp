#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/2d/AnimationCache.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "game/content/ResourceFiles.h"
#include "utils/EffectPool.h"

using namespace engine;

namespace {

class EffectPoolTest : public GameResources {
protected:
    void SetUp() override {
        GameResources::SetUp();
        layer = Node::create();
        scene->addChild(layer);
    }
    void TearDown() override {
        AnimationCache::getInstance()->removeAllAnimations();
        GameResources::TearDown();
    }

    static bool showsFirstFlash(const Sprite* sprite) {
        return sprite->isFrameDisplayed(
            SpriteFrameCache::getInstance()->getSpriteFrameByName("game_fire_1.png"));
    }

    Node* layer = nullptr;
};

// A battle flashes a muzzle at every shot: a flash that has played plays again, from its first
// frame, where and as it is asked, and leaves again.
TEST_F(EffectPoolTest, AnEffectThatHasPlayedPlaysAgainFromItsStart) {
    EffectPool pool;
    EXPECT_EQ(pool.spawn(layer, Vec2(), ANI_BULLET_FIRE), nullptr);  // not loaded yet
    AnimationUtil::initAnimation();
    Sprite* flash = pool.spawn(layer, Vec2(40, 70), ANI_BULLET_FIRE);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getParent(), layer);
    EXPECT_TRUE(showsFirstFlash(flash));
    flash->setRotation(90.0f);
    flash->setScale(2.0f);
    flash->setAnchorPoint(Vec2(0.5f, 0.0f));
    step(2);
    EXPECT_FALSE(showsFirstFlash(flash));
    EXPECT_EQ(flash->getParent(), layer);
    step(2);  // three frames of 1/60 s each, then it leaves
    EXPECT_EQ(flash->getParent(), nullptr);

    EXPECT_EQ(pool.spawn(layer, Vec2(100, 20), ANI_BULLET_FIRE), flash);
    EXPECT_EQ(flash->getParent(), layer);
    EXPECT_EQ(flash->getPosition(), Vec2(100, 20));
    EXPECT_EQ(flash->getRotation(), 0.0f);
    EXPECT_EQ(flash->getScale(), 1.0f);
    EXPECT_EQ(flash->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(showsFirstFlash(flash));
    step(4);
    EXPECT_EQ(flash->getParent(), nullptr);
}

TEST_F(EffectPoolTest, EffectsStillPlayingAndEffectsOfAnotherKindAreNotTaken) {
    AnimationUtil::initAnimation();
    EffectPool pool;
    Sprite* first = pool.spawn(layer, Vec2(), ANI_BULLET_FIRE);
    Sprite* second = pool.spawn(layer, Vec2(), ANI_BULLET_FIRE);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(second, first);
    step(4);
    Sprite* blast = pool.spawn(layer, Vec2(), ANI_BOOM);
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast, first);
    EXPECT_NE(blast, second);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(pool.spawn(nullptr, Vec2(), ANI_BOOM), nullptr);
}

// Flashes come and go at different times in a battle: whatever the pool held and however it
// grew, it never takes one still playing, and takes those done longest ago first, so that it
// grows only while all of them play.
TEST_F(EffectPoolTest, APoolThatGrewWhileFlashesPlayedTakesBackTheLongestDoneFirst) {
    AnimationUtil::initAnimation();
    EffectPool pool;
    const auto flash = [&] { return pool.spawn(layer, Vec2(), ANI_BULLET_FIRE); };
    Sprite* a = flash();
    Sprite* b = flash();
    step(2);
    Sprite* c = flash();
    step(2);  // a and b are done, c plays on
    EXPECT_EQ(flash(), a);
    EXPECT_EQ(flash(), b);
    Sprite* d = flash();
    Sprite* e = flash();
    const std::set<Sprite*> all = {a, b, c, d, e};
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(all.count(nullptr), 0u);
    step(4);  // every one is done, c first
    std::vector<Sprite*> again;
    for (size_t i = 0; i < all.size(); ++i) {
        again.push_back(flash());
    }
    EXPECT_EQ(again, (std::vector<Sprite*>{c, a, b, d, e}));
    EXPECT_EQ(layer->getChildrenCount(), all.size());
}

}  // namespace

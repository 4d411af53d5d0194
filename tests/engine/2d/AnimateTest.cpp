/*
 * Plays short animations on a sprite one frame step at a time and notes which picture it shows
 * after each step. The fixture writes a small sheet, loads it and puts a sprite in the scene;
 * strip builds an animation from the sheet's frames and showing turns the displayed frame back
 * into a name. Frames, animations and textures live in process-wide caches, so the sheet has to be
 * loaded before strip is called and the caches are emptied after each test.
 */
#include <gtest/gtest.h>

#include "engine/2d/Animate.h"
#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"
#include "support/SheetFixture.h"

using namespace engine;

namespace {

class AnimateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeSheetFixture(resources.prefix());
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
        // The sprite starts on a picture that strip does not use, so a restored original can be
        // told from the animation's last frame.
        sprite = Sprite::createWithSpriteFrameName("trimmed.png");
        scene->addChild(sprite);
    }
    void TearDown() override {
        AnimationCache::getInstance()->removeAllAnimations();
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        EngineTest::TearDown();
    }

    // Uses the same picture first and last, so a full run lasts three delays for each loop. The
    // frames are looked up by name in the sheet loaded by SetUp.
    static Animation* strip(float delay, unsigned loops = 1) {
        Animation* animation = Animation::create();
        for (const char* name : {"plain.png", "turned.png", "plain.png"}) {
            animation->addSpriteFrameWithName(name);
        }
        animation->setDelayPerUnit(delay);
        animation->setLoops(loops);
        return animation;
    }

    // Which of the two sheet pictures the sprite shows now.
    std::string showing() const {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        for (const char* name : {"plain.png", "turned.png", "trimmed.png"}) {
            if (sprite->isFrameDisplayed(cache->getSpriteFrameByName(name))) {
                return name;
            }
        }
        // A name that matches no frame makes a wrong picture show up in the failure text.
        return "?";
    }

    ResourceFolder resources;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndKeepsTheLastOne) {
    sprite->runAction(Animate::create(strip(2 * kFrame)));
    // This sample is taken before a step has run: starting the action shows the first frame at
    // once.
    std::vector<std::string> seen{showing()};
    // Three frames of two steps end after step 6. The turned picture shows after steps 2 and 3,
    // the last one from step 4 on, and the two extra steps show that it stays.
    for (int i = 0; i < 8; ++i) {
        step(1);
        seen.push_back(showing());
    }
    std::vector<std::string> expected = {"plain.png",  "plain.png", "turned.png",
                                         "turned.png", "plain.png", "plain.png",
                                         "plain.png",  "plain.png", "plain.png"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalFrameWhenAsked) {
    Animation* animation = strip(kFrame, 2);
    animation->setRestoreOriginalFrame(true);
    // Three frames of one step, played twice, make six.
    EXPECT_FLOAT_EQ(animation->getDuration(), 6 * kFrame);
    sprite->runAction(Animate::create(animation));
    std::vector<std::string> seen;
    // The two plain pictures in a row, after steps 2 and 3, are the end of the first loop and the
    // start of the second.
    for (int i = 0; i < 5; ++i) {
        step(1);
        seen.push_back(showing());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"turned.png", "plain.png", "plain.png", "turned.png",
                                              "plain.png"}));
    step(1);
    EXPECT_EQ(showing(), "trimmed.png");
    // The original frame brings back its untrimmed size as well as its picture.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
}

TEST_F(AnimateTest, CachedAnimationsPlayOnceThenTheEffectRemovesItself) {
    AnimationCache::getInstance()->addAnimation(strip(kFrame), "ani_bullet_boom");
    Animation* cached = AnimationCache::getInstance()->getAnimation("ani_bullet_boom");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("ani_none"), nullptr);
    bool called = false;
    sprite->runAction(Sequence::create(Animate::create(cached),
                                       CallFunc::create([&called] { called = true; }),
                                       RemoveSelf::create()));
    // The animation ends on the third step, and the two instant actions behind it run within that
    // same step. From here on the sprite is out of the scene, so the test looks at the scene
    // instead.
    step(3);
    EXPECT_TRUE(called);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);  // no frames, nothing to play
}

}  // namespace

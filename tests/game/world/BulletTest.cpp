/*
 * Checks what a bullet is given when it is made, and how it then flies. Most cases create a bullet
 * straight from a level and a kind and read its numbers, picture and box; one fires through a tank
 * and follows the shot frame by frame until it expires. The arena layer must exist first, since
 * each bullet is created for it, and expected sizes are worked out from the loaded pictures rather
 * than written as numbers.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "game/ArenaFixture.h"
#include "world/Bullet.h"

namespace {

class BulletTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        // A failed assertion here also skips the test body, so no bullet is created without a
        // layer.
        ASSERT_NE(createLayer(), nullptr);
    }

    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

// Numbers and picture are capped separately: level 7 takes its speed, life and damage from table
// row 2, but its picture from level 5.
TEST_F(BulletTest, ALevelBeyondTheTableFliesAndHitsAsTheLastRowWithTheLevelFivePicture) {
    Bullet* bullet = Bullet::create(layer, 7, BULLET_ORDINARY);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->getProperty(), DataManager::getInstance()->getTankProperty(2));
    EXPECT_FLOAT_EQ(bullet->getSpeed(), 1200);
    EXPECT_FLOAT_EQ(bullet->getLifeTime(), 0.5f);
    EXPECT_EQ(bullet->getAttValue(), 5);
    EXPECT_TRUE(bullet->getSprite()->isFrameDisplayed(frame("game_tank_bullet_lv5.png")));
}

TEST_F(BulletTest, EachKindShowsItsPictureAndSizesItsBox) {
    struct Case {
        EBulletType type;
        const char* picture;
    };
    const Case cases[] = {{BULLET_ORDINARY, "game_tank_bullet_lv2.png"},
                          {BULLET_BOOM, "b_game_boom.png"},
                          {BULLET_DOUBLE, "b_game_double.png"},
                          {BULLET_LASER, "b_game_laser.png"}};
    for (const Case& c : cases) {
        Bullet* bullet = Bullet::create(layer, 2, c.type);
        ASSERT_NE(bullet, nullptr) << c.picture;
        EXPECT_TRUE(bullet->getSprite()->isFrameDisplayed(frame(c.picture))) << c.picture;
        const engine::Size picture = bullet->getSprite()->getContentSize();
        EXPECT_FLOAT_EQ(bullet->getCollisionR(), picture.width + 10) << c.picture;
        const bool laser = c.type == BULLET_LASER;
        // The box is the picture plus a margin, and the laser's height doubles because its sprite
        // is drawn at twice the height. A 20 × 30 picture would give 35 × 30, or 40 × 60 for the
        // laser.
        EXPECT_EQ(bullet->getContentSize(),
                  laser ? engine::Size(picture.width + 20, picture.height * 2)
                        : engine::Size(picture.width + 15, picture.height))
            << c.picture;
    }
}

TEST_F(BulletTest, TheLaserFliesTwiceAsFastForTheSameTimeAndSoTwiceAsFar) {
    Bullet* laser = Bullet::create(layer, 1, BULLET_LASER);
    ASSERT_NE(laser, nullptr);
    EXPECT_FLOAT_EQ(laser->getLifeTime(), 0.5f);  // 300 px of range at 600 px/s
    EXPECT_FLOAT_EQ(laser->getSpeed(), 1200);
    EXPECT_EQ(laser->getSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(laser->getSprite()->getScaleY(), 2);

    Tank* tank = addTank({960, 100});
    User* owner = userOf(tank);
    // The owner needs a laser round in stock as well as the laser selected before the tank fires
    // one.
    owner->setOwnerBulletCount(BULLET_LASER, 1);
    owner->setCurBulletType(BULLET_LASER);
    ASSERT_TRUE(tank->doFire());
    ASSERT_EQ(layer->getBullets().size(), 1u);
    Bullet* shot = layer->getBullets().front();
    EXPECT_EQ(shot->getBulletType(), BULLET_LASER);
    // The layer lets go of a spent bullet, so the test holds its own reference to read it
    // afterwards.
    shot->retain();
    int frames = 0;
    // Half a second is about 30 frames; the cap of 60 makes a shot that never expires fail the
    // check below instead of looping for ever.
    while (shot->getIsValid() && frames < 60) {
        step(1);
        ++frames;
    }
    EXPECT_FALSE(shot->getIsValid());
    EXPECT_NEAR(shot->getPositionY() - 100, 600, 20);  // one frame is 20 px
    EXPECT_EQ(shot->getParent(), nullptr);
    shot->release();
}

TEST_F(BulletTest, ASidewaysShotTurnsItsVelocityInItsFirstFrame) {
    Bullet* bullet = Bullet::create(layer, 1, BULLET_ORDINARY);
    bullet->setPosition(960, 720);
    bullet->setRotation(90);
    // Setting the rotation alone leaves the velocity pointing up; the first tick turns it.
    EXPECT_EQ(bullet->getVelocity(), engine::Vec2(0, 600));
    bullet->tick(kFrame);
    EXPECT_EQ(bullet->getVelocity(), engine::Vec2(600, 0));  // exactly along the axis
    EXPECT_FLOAT_EQ(bullet->getLifeTime(), 0.5f - kFrame);
}

TEST_F(BulletTest, TheBoxTurnsWithSidewaysShotsAndStaysCentred) {
    Bullet* bullet = Bullet::create(layer, 1, BULLET_LASER);
    bullet->setPosition(100, 200);
    const engine::Size size = bullet->getContentSize();
    struct Case {
        float rotation;
        bool turned;
    };
    // One bullet goes through all four angles, so the last two also show that the box swaps back
    // after a sideways turn.
    for (const Case& c : {Case{-90, true}, Case{90, true}, Case{180, false}, Case{0, false}}) {
        bullet->setRotation(c.rotation);
        const engine::Rect box = bullet->getBoxRect();
        const engine::Size expected = c.turned ? engine::Size(size.height, size.width) : size;
        EXPECT_EQ(box.size, expected) << c.rotation;
        EXPECT_FLOAT_EQ(box.getMidX(), 100) << c.rotation;
        EXPECT_FLOAT_EQ(box.getMidY(), 200) << c.rotation;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "game/ArenaFixture.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"
#include "world/SpentObjects.h"
#include "world/TileMap.h"

namespace {

class SpentObjectsTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        ASSERT_NE(createLayer(MODE_ARENA_TIMED, false), nullptr);
    }

    // On the map, turned sideways and one frame into its flight, then destroyed and kept.
    void flyAndKeep(Bullet* bullet) {
        layer->getTileMap()->addMovingObject(bullet);
        bullet->setPosition(960, 720);
        bullet->setRotation(90);
        bullet->tick(kFrame);
        ASSERT_TRUE(bullet->getIsValid());
        bullet->destroy(true);
        spent.keep(bullet);
    }

    static void expectAlike(const Bullet& again, const Bullet& fresh, const char* what) {
        const engine::Sprite& picture = *again.getSprite();
        EXPECT_EQ(picture.getContentSize(), fresh.getSprite()->getContentSize()) << what;
        EXPECT_EQ(picture.getAnchorPoint(), fresh.getSprite()->getAnchorPoint()) << what;
        EXPECT_FLOAT_EQ(picture.getScaleY(), fresh.getSprite()->getScaleY()) << what;
        EXPECT_EQ(again.getContentSize(), fresh.getContentSize()) << what;
        EXPECT_FLOAT_EQ(again.getCollisionR(), fresh.getCollisionR()) << what;
        EXPECT_FLOAT_EQ(again.getSpeed(), fresh.getSpeed()) << what;
        EXPECT_FLOAT_EQ(again.getLifeTime(), fresh.getLifeTime()) << what;
        EXPECT_EQ(again.getAttValue(), fresh.getAttValue()) << what;
        EXPECT_EQ(again.getVelocity(), fresh.getVelocity()) << what;
        EXPECT_EQ(again.getPosition(), fresh.getPosition()) << what;
        EXPECT_FLOAT_EQ(again.getRotation(), fresh.getRotation()) << what;
        EXPECT_TRUE(again.getIsValid()) << what;
    }

    Bullet* take(int level, EBulletType type) {
        return spent.take([&] { return Bullet::create(layer, level, type); },
                          [&](Bullet* bullet) { return bullet->initAgain(level, type); });
    }

    SpentObjects<Bullet> spent;
};

// A battle's bullets fly again once spent: a kept bullet, whatever it flew as, is what a new
// bullet of its new kind and level would be, down to its first sideways step.
TEST_F(SpentObjectsTest, AKeptBulletFliesAgainAsANewOneOfItsNewKindOnceItsFrameHasEnded) {
    Bullet* kept = take(3, BULLET_LASER);
    ASSERT_NE(kept, nullptr);
    flyAndKeep(kept);
    // The frame that destroyed it still holds it.
    Bullet* meanwhile = take(1, BULLET_ORDINARY);
    EXPECT_NE(meanwhile, kept);
    meanwhile->destroy(true);
    step(1);
    struct Case {
        int level;
        EBulletType type;
        const char* what;
    };
    const Case cases[] = {{2, BULLET_ORDINARY, "ordinary after a laser"},
                          {7, BULLET_BOOM, "explosive"},
                          {1, BULLET_LASER, "laser"},
                          {4, BULLET_DOUBLE, "double after a laser"}};
    for (const Case& c : cases) {
        Bullet* again = take(c.level, c.type);
        Bullet* fresh = Bullet::create(layer, c.level, c.type);
        ASSERT_EQ(again, kept) << c.what;
        ASSERT_NE(fresh, nullptr) << c.what;
        EXPECT_EQ(again->getObjLevel(), c.level) << c.what;
        EXPECT_EQ(again->getBulletType(), c.type) << c.what;
        expectAlike(*again, *fresh, c.what);
        for (Bullet* bullet : {again, fresh}) {
            bullet->setPosition(960, 720);
            bullet->setRotation(90);
            bullet->tick(kFrame);
            ASSERT_TRUE(bullet->getIsValid()) << c.what;
        }
        EXPECT_EQ(again->getVelocity(), fresh->getVelocity()) << c.what;
        fresh->destroy(false);
        flyAndKeep(again);
        step(1);
    }
    // Neither flies without a picture.
    EXPECT_EQ(Bullet::create(layer, 0, BULLET_ORDINARY), nullptr);
    EXPECT_EQ(take(0, BULLET_ORDINARY), nullptr);
}

// A crate that ran out of time comes back from the spent ones as a new crate would: with its
// life and full time, not blinking, collectable only after its delay, popping out to its place.
TEST_F(SpentObjectsTest, AnExpiredCrateComesBackAsANewOne) {
    layer->spawnBulletBoxObjects({900, 700});
    BulletBoxObject* expired = layer->getBulletBoxObjects().front();
    for (int frame = 0; frame < 20 * 60 && layer->getBulletBoxObjects().front() == expired;
         ++frame) {
        // The top-up brings the rest at once, after the expired crate.
        layer->tickBulletBoxObject(kFrame);
        step(1);
    }
    ASSERT_NE(layer->getBulletBoxObjects().front(), expired);
    step(1);
    layer->spawnBulletBoxObjects({300, 400});
    BulletBoxObject* again = layer->getBulletBoxObjects().back();
    ASSERT_EQ(again, expired);
    EXPECT_EQ(again->getLife(), 1);
    EXPECT_FLOAT_EQ(again->getTimeLeft(), BulletBoxObject::kLifeSeconds);
    EXPECT_FALSE(again->isBlinking());
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(again->getIsValid());
    run(0.3f);
    EXPECT_TRUE(again->getIsValid());
    run(1.0f);
    EXPECT_LE(again->getPosition().distance({300, 400}), 60 * 1.5f);
    EXPECT_NE(again->getPosition(), engine::Vec2(300, 400));
    // And blinks again through its last seconds.
    for (int i = 0; i < 8 * 60; ++i) {
        again->tick(kFrame);
    }
    ASSERT_TRUE(again->isBlinking());
    bool hidden = false;
    for (int i = 0; i < 30 && !hidden; ++i) {
        step(1);
        hidden = !again->isVisible();
    }
    EXPECT_TRUE(hidden);
}

}  // namespace

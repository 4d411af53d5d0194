/*
 * Checks that a spent bullet handed to the store comes back like a newly created one. The test
 * flies, destroys and keeps a bullet, lets the frame end, then takes it again with another kind
 * and level and compares it with a fresh bullet, before and after one tick. Each round keeps the
 * same bullet again, so every flight starts from what the last one left.
 */
#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "game/ArenaFixture.h"
#include "world/Bullet.h"
#include "world/SpentBullets.h"
#include "world/TileMap.h"

namespace {

class SpentBulletsTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        ASSERT_NE(createLayer(), nullptr);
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

    // Position and rotation are compared too, because flyAndKeep changes both and a reused bullet
    // must not start with the old values.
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

    SpentBullets spent;
};

// A battle's bullets fly again once spent: a kept bullet, whatever it flew as, is what a new
// bullet of its new kind and level would be, down to its first sideways step.
TEST_F(SpentBulletsTest, AKeptBulletFliesAgainAsANewOneOfItsNewKindOnceItsFrameHasEnded) {
    Bullet* kept = spent.take(layer, 3, BULLET_LASER);
    ASSERT_NE(kept, nullptr);
    flyAndKeep(kept);
    // The frame that destroyed it still holds it.
    Bullet* meanwhile = spent.take(layer, 1, BULLET_ORDINARY);
    EXPECT_NE(meanwhile, kept);
    // Destroyed but not kept, so the store holds a single bullet and the loop can insist on that
    // very pointer.
    meanwhile->destroy(true);
    step(1);
    struct Case {
        int level;
        EBulletType type;
        const char* what;
    };
    // The bullet goes from laser at level 3 to ordinary at 2, explosive at 7, laser at 1 and
    // double at 4, so its level both falls and rises between flights.
    const Case cases[] = {{2, BULLET_ORDINARY, "ordinary after a laser"},
                          {7, BULLET_BOOM, "explosive"},
                          {1, BULLET_LASER, "laser"},
                          {4, BULLET_DOUBLE, "double after a laser"}};
    for (const Case& c : cases) {
        Bullet* again = spent.take(layer, c.level, c.type);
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
        // Both ticked once from the same point and angle, so a leftover that shows only in flight
        // is caught here.
        EXPECT_EQ(again->getVelocity(), fresh->getVelocity()) << c.what;
        fresh->destroy(false);
        flyAndKeep(again);
        // Until the frame ends, take would hand out another bullet, as it did for meanwhile, and
        // the next pointer check would fail.
        step(1);
    }
    // Neither flies without a picture.
    EXPECT_EQ(Bullet::create(layer, 0, BULLET_ORDINARY), nullptr);
    // The kept bullet is ready again by now, so level 0 gives null even with one at hand to reuse.
    EXPECT_EQ(spent.take(layer, 0, BULLET_ORDINARY), nullptr);
}

}  // namespace

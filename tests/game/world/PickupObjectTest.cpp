/*
 * Checks when pickups can be taken, how they leave the map, and what the two crates add: a limited
 * life and an opening step. Each test creates pickups for the arena's layer, mostly puts them on
 * its tile map, then moves time on. The delay passes through run, while direct tick calls use up
 * an ammunition crate's time, which stands still until the crate is valid.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/2d/Sprite.h"
#include "game/ArenaFixture.h"
#include "world/BoxObject.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"

namespace {

class PickupObjectTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        ASSERT_NE(createLayer(), nullptr);
    }

    // Returns the pickup with its own type, so a test can add it in one expression and still call
    // what its class adds, such as getTimeLeft.
    template <class Pickup>
    Pickup* place(Pickup* pickup) {
        layer->getTileMap()->addMovingObject(pickup);
        return pickup;
    }
};

TEST_F(PickupObjectTest, EachPickupIsCollectableOnlyAfterItsDelay) {
    struct Case {
        const char* name;
        PickupObject* pickup;
        float delay;
        float scale;
        eMOType type;
    };
    const Case cases[] = {
        {"power", place(PowerObject::create(layer)), 1.0f, 0.7f, MO_ITEM},
        {"medikit", place(MedikitObject::create(layer)), 0.3f, 1.0f, MO_ITEM},
        {"bullet box", place(BulletBoxObject::create(layer)), 0.3f, 1.0f, MO_BULLET_BOX},
        {"coin box", place(BoxObject::create(layer)), 0.3f, 1.0f, MO_ITEM},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pickup, nullptr) << c.name;
        EXPECT_FALSE(c.pickup->getIsValid()) << c.name;
        EXPECT_EQ(c.pickup->getMOType(), c.type) << c.name;
        EXPECT_EQ(c.pickup->getLife(), 1) << c.name;
        const float width = c.pickup->getSprite()->getContentSize().width;
        // The radius is half the scaled width, while the content size stays unscaled: a picture
        // 100 wide gives 35 for power and 50 for the others.
        EXPECT_FLOAT_EQ(c.pickup->getCollisionR(), width * c.scale * 0.5f) << c.name;
        EXPECT_EQ(c.pickup->getContentSize(), c.pickup->getSprite()->getContentSize()) << c.name;
    }
    run(0.25f);
    for (const Case& c : cases) {
        EXPECT_FALSE(c.pickup->getIsValid()) << c.name;
    }
    // Now 0.35 s in all, past the 0.3 s delays but short of power's 1 s; the last run makes it
    // 1.05 s.
    run(0.1f);
    for (const Case& c : cases) {
        EXPECT_EQ(c.pickup->getIsValid(), c.delay < 1.0f) << c.name;
    }
    run(0.7f);
    for (const Case& c : cases) {
        EXPECT_TRUE(c.pickup->getIsValid()) << c.name;
    }
}

TEST_F(PickupObjectTest, ACollectedPickupLeavesTheMapOnce) {
    PowerObject* power = place(PowerObject::create(layer));
    // Leaving the map drops the map's reference, so the test holds its own to read the pickup
    // afterwards.
    power->retain();
    power->destroy();  // not yet collectable: nothing happens
    EXPECT_NE(power->getParent(), nullptr);
    run(1.0f);
    power->destroy();
    EXPECT_FALSE(power->getIsValid());
    EXPECT_EQ(power->getParent(), nullptr);
    power->release();
}

TEST_F(PickupObjectTest, AnAmmunitionCrateHoldsASpecialKindBlinksForItsLastThreeSecondsAndEnds) {
    std::set<int> kinds;
    for (int i = 0; i < 40; ++i) {
        kinds.insert(BulletBoxObject::create(layer)->getBulletKind());
    }
    EXPECT_EQ(kinds, (std::set<int>{BULLET_BOOM, BULLET_DOUBLE, BULLET_LASER}));

    BulletBoxObject* box = place(BulletBoxObject::create(layer));
    box->tick(1.0f);
    EXPECT_FLOAT_EQ(box->getTimeLeft(), 10.0f);  // its clock starts once it can be taken
    run(0.3f);
    ASSERT_TRUE(box->getIsValid());
    // At 60 frames a second, 419 frames leave just over 3 of the 10 seconds and 421 just under, so
    // rounding at the exact limit cannot decide the result.
    for (int i = 0; i < 7 * 60 - 1; ++i) {
        box->tick(kFrame);
    }
    EXPECT_FALSE(box->isBlinking());
    box->tick(2 * kFrame);
    EXPECT_TRUE(box->isBlinking());
    EXPECT_EQ(box->getLife(), 1);
    for (int i = 0; i < 3 * 60 - 2; ++i) {
        box->tick(kFrame);
    }
    EXPECT_EQ(box->getLife(), 1);
    // This goes one frame past the 10 seconds, yet the time left must read 0, not a negative rest.
    box->tick(2 * kFrame);
    EXPECT_EQ(box->getLife(), 0);
    EXPECT_FLOAT_EQ(box->getTimeLeft(), 0);
}

TEST_F(PickupObjectTest, ACoinCrateOpensOnTheFirstDestroyAndLeavesOnTheSecond) {
    BoxObject* box = place(BoxObject::create(layer));
    EXPECT_EQ(box->getOpenStatus(), BoxObject::kClosed);
    EXPECT_EQ(box->getSubType(), BOX_SUB_COIN);
    run(0.3f);
    box->retain();
    box->destroy();
    EXPECT_EQ(box->getOpenStatus(), BoxObject::kOpen);
    EXPECT_TRUE(box->getIsValid());
    EXPECT_EQ(box->getSprite()->getNumberOfRunningActions(), 1u);  // the spinning coin
    box->destroy();
    EXPECT_FALSE(box->getIsValid());
    EXPECT_EQ(box->getParent(), nullptr);
    box->release();
}

}  // namespace

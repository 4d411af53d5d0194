/*
 * Checks the bookkeeping of a single User without a battle or manager: the kill/death figure, the
 * rounds per bullet type with the fallback to ordinary bullets, and the score. Each test works on
 * a fresh participant from the autorelease pool, which TearDown drains.
 */
#include <gtest/gtest.h>

#include "arena/User.h"
#include "engine/base/AutoreleasePool.h"

namespace {

class UserTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance()->drain(); }

    User* user = User::create();
};

TEST_F(UserTest, KdaIsKillsOverDeathsCutTowardsZero) {
    struct Case {
        int kills, deaths;
        float value;
        int stored;
    };
    // Without deaths the value is the kills, and without kills it is minus the deaths. Otherwise
    // it is the quotient, returned in full but stored without its fraction: 7/2 returns 3.5 and
    // stores 3.
    const Case cases[] = {
        {0, 0, 0.0f, 0},   {0, 5, -5.0f, -5}, {5, 0, 5.0f, 5},        {5, 2, 2.5f, 2},
        {0, 2, -2.0f, -2}, {7, 2, 3.5f, 3},   {1, 3, 1.0f / 3.0f, 0},
    };
    for (const Case& c : cases) {
        user->setKills(c.kills);
        user->setDeaths(c.deaths);
        EXPECT_FLOAT_EQ(user->calBattleKDA(), c.value) << c.kills << "/" << c.deaths;
        EXPECT_EQ(user->getKDA(), c.stored) << c.kills << "/" << c.deaths;
    }
}

TEST_F(UserTest, OrdinaryBulletsAreNeverCounted) {
    EXPECT_TRUE(user->useBullet());
    EXPECT_TRUE(user->checkValidBulletType(BULLET_ORDINARY));
    EXPECT_EQ(user->getBulletCount(BULLET_ORDINARY), 0);
}

TEST_F(UserTest, WithoutRoundsTheSpecialShotIsRefusedAndTheSelectionFallsBack) {
    user->setCurBulletType(BULLET_LASER);
    // The refused shot itself resets the selection, so the next useBullet fires an ordinary
    // bullet.
    EXPECT_FALSE(user->useBullet());
    EXPECT_EQ(user->getCurBulletType(), BULLET_ORDINARY);
}

TEST_F(UserTest, PickedUpRoundsGoFirstAndTheLastShotSwitchesBack) {
    user->setOwnerBulletCount(BULLET_BOOM, 1);
    user->addTempBulletCount(BULLET_BOOM, 2);
    user->setCurBulletType(BULLET_BOOM);
    EXPECT_EQ(user->getBulletCount(BULLET_BOOM), 3);

    // Three rounds are held, one owned and two picked up; these two shots use up the picked-up
    // ones and leave the owned one.
    ASSERT_TRUE(user->useBullet());
    ASSERT_TRUE(user->useBullet());
    EXPECT_EQ(user->getTempBulletCount(BULLET_BOOM), 0);
    EXPECT_EQ(user->getOwnerBulletCount(BULLET_BOOM), 1);
    EXPECT_EQ(user->getCurBulletType(), BULLET_BOOM);

    EXPECT_TRUE(user->useBullet());  // the last one still fires
    EXPECT_EQ(user->getOwnerBulletCount(BULLET_BOOM), 0);
    EXPECT_EQ(user->getCurBulletType(), BULLET_ORDINARY);
}

TEST_F(UserTest, TypesOutsideTheFourKindsHoldNothing) {
    // Writes for such a type are dropped, so its count stays 0 and a shot with it is refused like
    // one without rounds.
    const auto unknown = static_cast<EBulletType>(kBulletTypeCount);
    user->setOwnerBulletCount(unknown, 5);
    user->addTempBulletCount(unknown, 5);
    EXPECT_EQ(user->getBulletCount(unknown), 0);
    user->setCurBulletType(unknown);
    EXPECT_FALSE(user->useBullet());
    EXPECT_EQ(user->getCurBulletType(), BULLET_ORDINARY);
}

TEST_F(UserTest, ScoreIsKeptMasked) {
    user->setScore(40);
    user->addScore(2);
    EXPECT_EQ(user->getScore(), 42);
}

}  // namespace

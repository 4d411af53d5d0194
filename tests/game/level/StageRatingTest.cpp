/*
 * Checks how a finished stage is scored: points for kills, accuracy, health and the stage number
 * are added up and set against the most the stage could give, and the whole per cent of that picks
 * the medal. Accuracy gives up to 300 points, health up to 1000 and the stage 100 times its
 * number. Each test fills a StagePlay and rates it, with no state shared between them.
 */
#include <gtest/gtest.h>

#include "level/StageRating.h"

namespace {

// Stage 1 with enemies worth 600: the total is 600 + 100 + 1300 = 2000, so every 20 points of
// score are one per cent. Full health and every shot a hit give 1400 of it.
StagePlay stageOne(int killScore, int hits = 10, int shots = 10, int life = 4) {
    StagePlay play;
    play.stage = 1;
    play.enemyScoreTotal = 600;
    play.killScore = killScore;
    play.hits = hits;
    play.shotsFired = shots;
    play.life = life;
    play.baseLife = 4;
    return play;
}

// The per cent is cut, not rounded: 190 + 1400 = 1590 of 2000 is 79.5, which counts as 79 and
// misses the gold that starts at 80.
TEST(StageRatingTest, TheMedalFollowsTheWholePerCentOfTheTotal) {
    struct Case {
        int killScore;
        int percent;
        EStageMedal medal;
    } cases[] = {
        {600, 100, MEDAL_GOLD},   // a perfect stage scores the total
        {200, 80, MEDAL_GOLD},    // 0.80
        {190, 79, MEDAL_SILVER},  // 0.795
        {0, 70, MEDAL_SILVER},
    };
    for (const Case& c : cases) {
        const StageRating rating = StageRating::rate(stageOne(c.killScore));
        EXPECT_EQ(rating.total, 2000);
        EXPECT_EQ(rating.score, c.killScore + 1400) << c.killScore;
        EXPECT_EQ(rating.percent, c.percent) << c.killScore;
        EXPECT_EQ(rating.medal, c.medal) << c.killScore;
    }
    // 0.599 and 0.60: no shot fired, so no accuracy points.
    const StageRating bronze = StageRating::rate(stageOne(98, 0, 0));
    EXPECT_EQ(bronze.accuracyScore, 0);
    EXPECT_EQ(bronze.score, 1198);
    EXPECT_EQ(bronze.percent, 59);
    EXPECT_EQ(bronze.medal, MEDAL_BRONZE);
    EXPECT_EQ(StageRating::rate(stageOne(100, 0, 0)).medal, MEDAL_SILVER);
}

TEST(StageRatingTest, AccuracyAndHealthCountWholePointsOfTheirShare) {
    // Two hits in three shots give 300 * 2 / 3 = 200, and three lives of four give 1000 * 3 / 4 =
    // 750.
    const StageRating rating = StageRating::rate(stageOne(0, 2, 3, 3));
    EXPECT_EQ(rating.accuracyScore, 200);
    EXPECT_EQ(rating.healthScore, 750);
    const StageRating third = StageRating::rate(stageOne(0, 1, 3, 1));
    EXPECT_EQ(third.accuracyScore, 100);
    EXPECT_EQ(third.healthScore, 250);
    const StageRating gone = StageRating::rate(stageOne(0, 1, 3, 0));
    EXPECT_EQ(gone.healthScore, 0);
}

TEST(StageRatingTest, StageThreeWithMostOfItsPointsEarnsGold) {
    StagePlay play;
    play.stage = 3;
    play.enemyScoreTotal = 120;
    play.killScore = 90;
    play.hits = 4;
    play.shotsFired = 5;  // 240 of 300
    play.life = 3;
    play.baseLife = 4;  // 750 of 1000
    // 90 + 240 + 750 + 300 = 1380 of 120 + 300 + 1300 = 1720 is just over 80 per cent.
    const StageRating rating = StageRating::rate(play);
    EXPECT_EQ(rating.accuracyScore, 240);
    EXPECT_EQ(rating.healthScore, 750);
    EXPECT_EQ(rating.stageScore, 300);
    EXPECT_EQ(rating.total, 1720);
    EXPECT_EQ(rating.score, 1380);
    EXPECT_EQ(rating.medal, MEDAL_GOLD);
}

}  // namespace

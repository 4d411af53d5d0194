#include "level/StageRating.h"

namespace {

constexpr int kAccuracyPoints = 300;
constexpr int kHealthPoints = 1000;
constexpr int kPointsPerStage = 100;
constexpr int kGoldPercent = 80;
constexpr int kSilverPercent = 60;

// The whole part of part / whole × scale, for counts that are never negative; integer
// arithmetic keeps a ratio such as 0.8 from landing a hair below its whole per cent.
int scaledRatio(long long part, long long whole, long long scale) {
    if (whole <= 0 || part <= 0) {
        return 0;
    }
    return static_cast<int>(part * scale / whole);
}

}  // namespace

StageRating StageRating::rate(const StagePlay& play) {
    StageRating rating;
    rating.accuracyScore = scaledRatio(play.hits, play.shotsFired, kAccuracyPoints);
    rating.healthScore = scaledRatio(play.life, play.baseLife, kHealthPoints);
    rating.stageScore = play.stage * kPointsPerStage;
    rating.total = play.enemyScoreTotal + rating.stageScore + kAccuracyPoints + kHealthPoints;
    rating.score = play.killScore + rating.accuracyScore + rating.stageScore + rating.healthScore;
    rating.percent = scaledRatio(rating.score, rating.total, 100);
    if (rating.percent >= kGoldPercent) {
        rating.medal = MEDAL_GOLD;
    } else if (rating.percent < kSilverPercent) {
        rating.medal = MEDAL_BRONZE;
    } else {
        rating.medal = MEDAL_SILVER;
    }
    return rating;
}

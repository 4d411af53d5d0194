// Whole headless arena battles of the game's world, every seat driven by the game's enemy
// controller, as `korvane sim` runs them: simulated seconds per wall-clock second, the mean and
// the worst frame in microseconds of processor time, the share of route searches in the worst
// frame, and the worst frame in which several controllers searched at once. Each figure is
// printed with its goal. "--battles N" changes how many five-minute battles are run.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/io/FileUtils.h"
#include "sim/ArenaSimulation.h"

namespace {

constexpr int kDefaultBattles = 5;
constexpr uint32_t kFirstSeed = 1;
constexpr double kSpeedGoal = 400.0;
constexpr double kMeanGoalUs = 40.0;
constexpr double kWorstGoalUs = 1000.0;

struct Totals {
    double simulated = 0.0;
    double wall = 0.0;
    double tickSum = 0.0;
    long frames = 0;
    FrameTimes worst;
    int searches = 0;
    int mostSearchesInATick = 0;
};

void add(Totals& totals, const BattleResult& result) {
    const FrameTimes& t = result.times;
    totals.simulated += result.simulatedSeconds;
    totals.wall += t.wallSeconds;
    totals.tickSum += t.meanTickUs * static_cast<double>(result.frames);
    totals.frames += result.frames;
    totals.searches += t.searches;
    totals.mostSearchesInATick = std::max(totals.mostSearchesInATick, t.mostSearchesInATick);
    if (t.worstTickUs > totals.worst.worstTickUs) {
        totals.worst.worstTickUs = t.worstTickUs;
        totals.worst.worstTickSearchUs = t.worstTickSearchUs;
        totals.worst.worstTickSearches = t.worstTickSearches;
    }
    if (t.worstSeveralSearchTickUs > totals.worst.worstSeveralSearchTickUs) {
        totals.worst.worstSeveralSearchTickUs = t.worstSeveralSearchTickUs;
        totals.worst.worstSeveralSearches = t.worstSeveralSearches;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int battles = kDefaultBattles;
    if (argc == 3 && std::string(argv[1]) == "--battles") {
        battles = std::max(1, std::atoi(argv[2]));
    }
    engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    ArenaSimulation simulation;
    if (!simulation.isReady()) {
        std::fprintf(stderr, "the game's resources are missing in %s\n", KORVANE_RESOURCES);
        return 1;
    }
    Totals totals;
    for (int i = 0; i < battles; ++i) {
        const BattleSettings settings{MODE_ARENA_TIMED, ArenaSimulation::defaultSeconds(),
                                      kFirstSeed + static_cast<uint32_t>(i)};
        add(totals, simulation.runBattle(settings));
    }
    const FrameTimes& worst = totals.worst;
    std::printf(
        "%d timed battles of %d s, ten controllers each, %ld frames, %d route searches "
        "(at most %d in one frame)\n",
        battles, ArenaSimulation::defaultSeconds(), totals.frames, totals.searches,
        totals.mostSearchesInATick);
    std::printf("simulated seconds per wall-clock second: %.0f (goal >= %.0f)\n",
                totals.simulated / totals.wall, kSpeedGoal);
    std::printf("mean tick: %.1f us (goal <= %.0f us)\n",
                totals.tickSum / static_cast<double>(totals.frames), kMeanGoalUs);
    std::printf("worst tick: %.1f us (goal <= %.0f us), %.0f%% of it in %d route searches\n",
                worst.worstTickUs, kWorstGoalUs,
                worst.worstTickUs > 0 ? 100.0 * worst.worstTickSearchUs / worst.worstTickUs : 0.0,
                worst.worstTickSearches);
    std::printf("worst tick with several route searches: %.1f us with %d (goal <= %.0f us)\n",
                worst.worstSeveralSearchTickUs, worst.worstSeveralSearches, kWorstGoalUs);
    return 0;
}

// The arena world headless: ten tanks on the game table's full battlefield driven by scripted
// commands (moving, turning, dashing, firing all four kinds of ammunition) among 100 experience
// pickups, 10 health packs and 10 crates. Prints the mean and the worst frame of the world in
// microseconds against their goals, then the time to take bullets and pickups off the map and
// put as many back, at several counts, per object, to show whether it grows linearly.
// "--frames" or "--removal" runs one of the two parts.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "ScriptedBattle.h"
#include "engine/base/AutoreleasePool.h"
#include "world/Bullet.h"
#include "world/PickupObject.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 12000;
constexpr double kMeanGoalUs = 16.0;
constexpr double kWorstGoalUs = 1000.0;
constexpr uint32_t kSeed = 20240611;
constexpr int kRemovalRounds = 7;

double microsecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

void measureFrames() {
    ScriptedBattle battle(MODE_ARENA_TIMED, kSeed);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        battle.frame(kFrame);
    }
    double total = 0.0;
    double worst = 0.0;
    double cpuTotal = 0.0;
    double cpuWorst = 0.0;
    double tickTotal = 0.0;
    double tickWorst = 0.0;
    size_t bullets = 0;
    int overWorstGoal = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const double cpuStart = threadMicroseconds();
        const Clock::time_point start = Clock::now();
        battle.frame(kFrame);
        const double us = microsecondsSince(start);
        const double cpu = threadMicroseconds() - cpuStart;
        total += us;
        worst = std::max(worst, us);
        overWorstGoal += us > kWorstGoalUs ? 1 : 0;
        cpuTotal += cpu;
        cpuWorst = std::max(cpuWorst, cpu);
        bullets += battle.getLayer()->getBullets().size();
    }
    // The world's own tick alone (camera, top-ups, map, registry with the bots' commands,
    // spawning), without the engine's frame that moves the bullets and runs the actions.
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const Clock::time_point start = Clock::now();
        battle.getLayer()->tick(kFrame);
        const double us = microsecondsSince(start);
        tickTotal += us;
        tickWorst = std::max(tickWorst, us);
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    std::printf(
        "arena world frame: mean %.1f us (goal <= %.0f us), worst %.1f us (goal <= %.0f us), "
        "%.2f %% of %d frames over %.0f us, %.1f bullets in flight on average\n",
        total / kMeasuredFrames, kMeanGoalUs, worst, kWorstGoalUs,
        100.0 * overWorstGoal / kMeasuredFrames, kMeasuredFrames, kWorstGoalUs,
        static_cast<double>(bullets) / kMeasuredFrames);
    std::printf(
        "arena world frame in this thread's processor time, mean: %.1f us, worst: %.1f us\n",
        cpuTotal / kMeasuredFrames, cpuWorst);
    std::printf("BattleLayer::tick alone, mean: %.1f us, worst: %.1f us\n",
                tickTotal / kMeasuredFrames, tickWorst);
}

// Half bullets, half experience pickups, all on the map at once; then all taken off (their
// memory freed) and as many put back. Microseconds of this thread's processor time for the whole
// round, so that a busy machine's other work does not count.
double removeAndReAdd(int count) {
    ScriptedBattle battle(MODE_ARENA_TIMED, kSeed);
    BattleLayer* layer = battle.getLayer();
    Tank* shooter = layer->getTanks().front();
    auto add = [&] {
        for (int i = 0; i < count / 2; ++i) {
            const engine::Vec2 at(100.0f + static_cast<float>(i % 50) * 30.0f,
                                  100.0f + static_cast<float>(i / 50) * 10.0f);
            layer->spawnBullet(shooter->getUserID(), 1, at, 0.0f, shooter->getCamp());
        }
        layer->spawnPowerObjects(count / 2, engine::Vec2(960, 720));
    };
    add();
    const double start = threadMicroseconds();
    // As a battle does, without reading the list between two removals.
    const BattleLayer::Bullets flying = layer->getBullets();
    for (Bullet* bullet : flying) {
        layer->destroyBullet(bullet, false);
    }
    // The world hands its lists out read-only; take the pickups off as it does itself.
    auto& powers = const_cast<BattleLayer::PowerObjects&>(layer->getPowerObjects());
    while (!powers.empty()) {
        layer->destroyPowerObject(powers.begin());
    }
    engine::AutoreleasePool::getInstance()->drain();
    add();
    return threadMicroseconds() - start;
}

struct RoundTimes {
    double median = 0.0;
    double worst = 0.0;
};

// A single round is at the mercy of the machine; several give a steady middle.
RoundTimes removeAndReAddRounds(int count) {
    std::vector<double> rounds;
    for (int i = 0; i < kRemovalRounds; ++i) {
        rounds.push_back(removeAndReAdd(count));
    }
    std::sort(rounds.begin(), rounds.end());
    return RoundTimes{rounds[rounds.size() / 2], rounds.back()};
}

void measureRemoval() {
    const int counts[] = {250, 500, 1000, 2000, 4000};
    double perObjectAt1000 = 0.0;
    double perObjectAt4000 = 0.0;
    for (int count : counts) {
        const RoundTimes us = removeAndReAddRounds(count);
        const double perObject = us.median / count;
        if (count == 1000) {
            perObjectAt1000 = perObject;
        }
        if (count == 4000) {
            perObjectAt4000 = perObject;
        }
        std::printf(
            "remove and re-add %d bullets and pickups, median of %d rounds: %.2f ms, %.2f us per "
            "object (worst round %.2f ms)\n",
            count, kRemovalRounds, us.median / 1000.0, perObject, us.worst / 1000.0);
    }
    // From the medians above, not from a second, warmer run at 4000.
    std::printf("growth per object from 1000 to 4000: x%.2f (goal: about x1, linear)\n",
                perObjectAt4000 / perObjectAt1000);
}

}  // namespace

// "--frames" or "--removal" runs only that part.
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    const HeadlessWorld world;
    if (!world.isReady()) {
        return 1;
    }
    if (only != "--removal") {
        measureFrames();
    }
    if (only != "--frames") {
        measureRemoval();
    }
    return 0;
}

// How the arena world's cost grows with the work on the battlefield: headless, seeded battles of
// the game's full map with 10, 50 and 200 tanks, then with 100, 400 and 1,600 bullets in flight.
// The ten tanks of an arena battle are driven by scripted commands as in ArenaWorldBench; the
// tanks beyond them wander too but stand outside the participant registry (the game caps it at
// ten), shielded so that their number holds, and the bullets beyond those fired are kept topped
// up at random places and headings, each of a camp of its own so that every bullet may meet
// every other. For each size: the mean frame of the world in this thread's processor time, its
// worst and the share of frames over the goal, and how many bullets a frame had to be put back
// (on a field of fixed size the bullets that meet grow as the square of their number); between
// sizes, the cost of each doubling of the work. The machine's load is printed beside the
// timings, as they are shared.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "ScriptedBattle.h"
#include "world/TileMap.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 600;
constexpr uint32_t kSeed = 20240611;
constexpr double kDoublingGoal = 2.2;
constexpr double kTanksGoalUs = 150.0;
constexpr size_t kTanksGoalAt = 200;
constexpr double kBulletsGoalUs = 60.0;
constexpr size_t kBulletsGoalAt = 400;
// Long enough to outlast the run: a shielded tank is never destroyed.
constexpr float kShieldSeconds = 1e9f;
// Camps of the topped-up bullets start far above any tank's.
constexpr uint64_t kFirstBulletCamp = 1u << 30;
constexpr int kWandererSkin = 0;

std::string machineLoad() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    std::string five;
    in >> one >> five;
    return in ? one + " " + five + " (1 and 5 min)" : "unknown";
}

// A wandering tank outside the registry: straight runs, a new way when blocked.
struct Wanderer {
    Tank* tank = nullptr;
    int framesLeft = 0;
    engine::Vec2 dir;

    void drive(float dt) {
        if (--framesLeft <= 0) {
            static const engine::Vec2 kDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            framesLeft = engine::random(20, 90);
            dir = kDirections[engine::random(0, 3)];
        }
        if (tank->doCommand(CMD_MOVE, dir, dt)) {
            framesLeft = 0;
        }
    }
};

struct Load {
    size_t tanks = 0;
    size_t bullets = 0;
};

struct Figures {
    double meanUs = 0.0;
    double worstUs = 0.0;
    double overGoal = 0.0;  // share of frames
    double tanks = 0.0;     // on average
    double bullets = 0.0;
    double replaced = 0.0;  // bullets put back a frame
};

class LoadedBattle {
public:
    explicit LoadedBattle(const Load& load) : _battle(MODE_ARENA_TIMED, kSeed), _load(load) {
        BattleLayer* layer = _battle.getLayer();
        const size_t own = layer->getTanks().size();
        for (size_t i = own; i < load.tanks; ++i) {
            Wanderer wanderer;
            wanderer.tank = layer->spawnTank(
                kWandererSkin, 1, layer->getTileMap()->getRandomValidPosition(), kShieldSeconds);
            if (wanderer.tank) {
                _wanderers.push_back(wanderer);
            }
        }
    }

    void frame() {
        for (Wanderer& wanderer : _wanderers) {
            wanderer.drive(kFrame);
        }
        topUpBullets();
        _battle.frame(kFrame);
    }

    BattleLayer* getLayer() const { return _battle.getLayer(); }
    // Bullets put back since the battle began.
    long getReplaced() const { return _replaced; }

private:
    void topUpBullets() {
        BattleLayer* layer = _battle.getLayer();
        TileMap* map = layer->getTileMap();
        while (layer->getBullets().size() < _load.bullets) {
            const float heading = static_cast<float>(engine::random(0, 3) * 90);
            const size_t before = layer->getBullets().size();
            layer->spawnBullet(0, 1, map->getRandomValidPosition(), heading, ++_bulletCamp);
            if (layer->getBullets().size() == before) {
                break;  // no bullet picture: nothing will fill the gap
            }
            ++_replaced;
        }
    }

    ScriptedBattle _battle;
    Load _load;
    std::vector<Wanderer> _wanderers;
    uint64_t _bulletCamp = kFirstBulletCamp;
    long _replaced = 0;
};

Figures measure(const Load& load, double goalUs) {
    LoadedBattle battle(load);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        battle.frame();
    }
    Figures figures;
    const long replacedBefore = battle.getReplaced();
    int over = 0;
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const double start = threadMicroseconds();
        battle.frame();
        const double us = threadMicroseconds() - start;
        figures.meanUs += us;
        figures.worstUs = std::max(figures.worstUs, us);
        over += us > goalUs ? 1 : 0;
        figures.tanks += static_cast<double>(battle.getLayer()->getTanks().size());
        figures.bullets += static_cast<double>(battle.getLayer()->getBullets().size());
    }
    figures.meanUs /= kMeasuredFrames;
    figures.overGoal = static_cast<double>(over) / kMeasuredFrames;
    figures.tanks /= kMeasuredFrames;
    figures.bullets /= kMeasuredFrames;
    figures.replaced = static_cast<double>(battle.getReplaced() - replacedBefore) / kMeasuredFrames;
    return figures;
}

// The cost of one doubling of the work between two sizes.
double perDoubling(double fromUs, double toUs, double fromWork, double toWork) {
    return std::pow(toUs / fromUs, 1.0 / std::log2(toWork / fromWork));
}

void runSeries(const char* what, const std::vector<Load>& loads, size_t Load::*work, size_t goalAt,
               double goalUs) {
    std::vector<Figures> results;
    for (const Load& load : loads) {
        results.push_back(measure(load, goalUs));
        const Figures& f = results.back();
        const bool judged = load.*work == goalAt;
        std::printf(
            "%zu %s: mean frame %.1f us%s, worst %.1f us, %.1f%% of frames over %.0f us "
            "(%.1f tanks, %.1f bullets, %.1f bullets put back a frame on average; load %s)\n",
            load.*work, what, f.meanUs,
            judged ? (f.meanUs <= goalUs ? " (goal met)" : " (goal missed)") : "", f.worstUs,
            100.0 * f.overGoal, goalUs, f.tanks, f.bullets, f.replaced, machineLoad().c_str());
    }
    for (size_t i = 1; i < loads.size(); ++i) {
        const double factor = perDoubling(results[i - 1].meanUs, results[i].meanUs,
                                          static_cast<double>(loads[i - 1].*work),
                                          static_cast<double>(loads[i].*work));
        std::printf("%s from %zu to %zu: x%.2f a doubling (goal <= x%.1f)%s\n", what,
                    loads[i - 1].*work, loads[i].*work, factor, kDoublingGoal,
                    factor <= kDoublingGoal ? "" : " MISSED");
    }
}

}  // namespace

int main() {
    const HeadlessWorld world;
    if (!world.isReady()) {
        return 1;
    }
    std::printf("mean frame goals: %.0f us at %zu tanks, %.0f us at %zu bullets\n", kTanksGoalUs,
                kTanksGoalAt, kBulletsGoalUs, kBulletsGoalAt);
    runSeries("tanks", {{10, 0}, {50, 0}, {200, 0}}, &Load::tanks, kTanksGoalAt, kTanksGoalUs);
    runSeries("bullets", {{10, 100}, {10, 400}, {10, 1600}}, &Load::bullets, kBulletsGoalAt,
              kBulletsGoalUs);
    return 0;
}

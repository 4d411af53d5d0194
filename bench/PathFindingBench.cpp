// Route search on the largest arena, nine chunks or 96 × 72 cells with about a fifth of them
// walls: the game's search against the plain reference over cells of its own, for a typical
// route and for a search that fails after exploring everything reachable. Each round times one
// search of each kind by each in turn, so both see the same load; the figure is how many times
// faster the game's search is, as a mean over the rounds, the worst round and the share of
// rounds below the goal. Times are this thread's processor time.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "HeadlessWorld.h"
#include "MachineLoad.h"
#include "PathSearchReference.h"
#include "engine/base/Random.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr float kWallChance = 0.2f;
constexpr uint32_t kSeed = 20240611;
constexpr double kGoal = 8.0;
constexpr int kRounds = 200;

// All of these are cell coordinates. With steps only to the four neighbours, a route from (10, 20)
// to (80, 40) takes at least 70 + 20 = 90 steps. The enclosed cell must stay off the border, since
// arena() writes to its four neighbours, and neither start nor goal may be one of them.
constexpr int kStartX = 10;
constexpr int kStartY = 20;
constexpr int kGoalX = 80;
constexpr int kGoalY = 40;
constexpr int kEnclosedX = 50;
constexpr int kEnclosedY = 60;

using Route = std::deque<engine::Vec2>;

void setWall(PathGrid& grid, int x, int y, bool wall) {
    // The same weights that makeRandomGrid gives: 4 for a wall, 1 for an open cell.
    grid.getCells().Get(x, y)->setWeight(wall ? 4 : 1);
}

// The random arena with open start and goal cells, and an open cell walled in on all four sides
// as the goal of the failing search.
std::unique_ptr<PathGrid> makeArena() {
    engine::Random::seed(kSeed);
    auto made = reference::makeRandomGrid(kWidth, kHeight, kWallChance, false);
    setWall(*made, kStartX, kStartY, false);
    setWall(*made, kGoalX, kGoalY, false);
    setWall(*made, kEnclosedX, kEnclosedY, false);
    setWall(*made, kEnclosedX, kEnclosedY + 1, true);
    setWall(*made, kEnclosedX + 1, kEnclosedY, true);
    setWall(*made, kEnclosedX, kEnclosedY - 1, true);
    setWall(*made, kEnclosedX - 1, kEnclosedY, true);
    return made;
}

struct Scenario {
    const char* name;
    engine::Vec2 from;
    engine::Vec2 to;
};

struct Arena {
    std::unique_ptr<PathGrid> game = makeArena();
    reference::PlainCells plain = reference::copyOf(game->getCells());
};

// Timed one at a time, each after searches of other kinds: a search repeated back to back
// would let the processor learn its branches by heart, which no battle allows.
template <typename Find>
double timeOne(Find&& find) {
    const double start = threadMicroseconds();
    Route route = find();
    asm volatile("" : : "r"(route.size()) : "memory");
    return threadMicroseconds() - start;
}

int exploredCells(const PathGrid& grid) {
    int explored = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            explored += grid.getCells().Get(x, y)->getMarked() ? 1 : 0;
        }
    }
    return explored;
}

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double value : values) {
        sum += value;
    }
    return sum / static_cast<double>(values.size());
}

struct Timings {
    std::vector<double> game;
    std::vector<double> reference;
    std::vector<double> ratios;
};

class Measurement {
public:
    Measurement(Arena& arena, const Scenario& scenario) : _arena(arena), _scenario(scenario) {}

    // False when the two searches disagree, which would make every timing meaningless.
    bool agrees() {
        _route = byGame();
        _explored = exploredCells(*_arena.game);
        if (_route == byReference()) {
            return true;
        }
        std::fprintf(stderr, "%s search: the game's search and the reference disagree\n",
                     _scenario.name);
        return false;
    }

    void round() {
        _timings.game.push_back(timeOne([this] { return byGame(); }));
        _timings.reference.push_back(timeOne([this] { return byReference(); }));
        _timings.ratios.push_back(_timings.reference.back() / _timings.game.back());
    }

    void print() const {
        const std::vector<double>& ratios = _timings.ratios;
        const double ratio = mean(ratios);
        const auto below =
            std::count_if(ratios.begin(), ratios.end(), [](double r) { return r < kGoal; });
        std::printf(
            "%s search, reference/game: mean x%.2f, worst x%.2f (goal >= x%.0f%s; %.0f%% of %zu "
            "rounds below it); game %.1f us (worst %.1f), reference %.1f us; %d cells explored, "
            "route of %zu\n",
            _scenario.name, ratio, *std::min_element(ratios.begin(), ratios.end()), kGoal,
            ratio >= kGoal ? "" : ", MISSED",
            100.0 * static_cast<double>(below) / static_cast<double>(ratios.size()), ratios.size(),
            mean(_timings.game), *std::max_element(_timings.game.begin(), _timings.game.end()),
            mean(_timings.reference), _explored, _route.size());
    }

private:
    Route byGame() { return _arena.game->findPath(_scenario.from, _scenario.to); }
    Route byReference() { return reference::findPath(_arena.plain, _scenario.from, _scenario.to); }

    Arena& _arena;
    Scenario _scenario;
    Route _route;
    int _explored = 0;
    Timings _timings;
};

}  // namespace

int main() {
    Arena arena;
    std::vector<Measurement> measurements{
        Measurement(arena, Scenario{"typical", reference::centreOf(kStartX, kStartY),
                                    reference::centreOf(kGoalX, kGoalY)}),
        Measurement(arena, Scenario{"failed", reference::centreOf(kStartX, kStartY),
                                    reference::centreOf(kEnclosedX, kEnclosedY)})};
    for (Measurement& measurement : measurements) {
        if (!measurement.agrees()) {
            return 1;
        }
    }
    for (int round = 0; round < kRounds; ++round) {
        for (Measurement& measurement : measurements) {
            measurement.round();
        }
    }
    std::printf("machine load: %s\n", machineLoad().c_str());
    for (const Measurement& measurement : measurements) {
        measurement.print();
    }
    return 0;
}

// Route search on the largest arena, nine chunks or 96 × 72 cells with about a fifth of them
// walls: the game's search against the plain reference, for a typical route and for a search
// that fails after exploring everything reachable. Prints microseconds per search and the ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "PathSearchReference.h"
#include "engine/base/Random.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 72;
constexpr float kWallChance = 0.2f;
// A fixed seed gives the same walls on each run, so timings from different runs are of the same
// routes.
constexpr uint32_t kSeed = 20240611;

struct Search {
    engine::Vec2 from;
    engine::Vec2 to;
};
using Route = std::deque<engine::Vec2>;

// All of these are cell coordinates. With steps only to the four neighbours, a route from (10, 20)
// to (80, 40) takes at least 70 + 20 = 90 steps. The enclosed cell must stay off the border, since
// arena() writes to its four neighbours, and neither start nor goal may be one of them.
constexpr int kStartX = 10;
constexpr int kStartY = 20;
constexpr int kGoalX = 80;
constexpr int kGoalY = 40;
constexpr int kEnclosedX = 50;
constexpr int kEnclosedY = 60;

void setWall(PathGrid& grid, int x, int y, bool wall) {
    // The same weights that makeRandomGrid gives: 4 for a wall, 1 for an open cell.
    grid.getCells().Get(x, y)->setWeight(wall ? 4 : 1);
}

// The random arena with open start and goal cells, and an open cell walled in on all four sides
// as the goal of the failing search.
PathGrid& arena() {
    // Built once, on the first call, and then shared by both searches, which leave their marks and
    // distances in its cells.
    static std::unique_ptr<PathGrid> grid = [] {
        // Seeding has to come before the grid is made, because the walls are drawn cell by cell
        // while it is filled.
        engine::Random::seed(kSeed);
        auto made = reference::makeRandomGrid(kWidth, kHeight, kWallChance, false);
        // These cells are set after the random fill, which may have put a wall on the start or a
        // goal, or left a gap beside the enclosed cell.
        setWall(*made, kStartX, kStartY, false);
        setWall(*made, kGoalX, kGoalY, false);
        setWall(*made, kEnclosedX, kEnclosedY, false);
        setWall(*made, kEnclosedX, kEnclosedY + 1, true);
        setWall(*made, kEnclosedX + 1, kEnclosedY, true);
        setWall(*made, kEnclosedX, kEnclosedY - 1, true);
        setWall(*made, kEnclosedX - 1, kEnclosedY, true);
        return made;
    }();
    return *grid;
}

const Search kTypical{reference::centreOf(kStartX, kStartY), reference::centreOf(kGoalX, kGoalY)};
const Search kFailed{reference::centreOf(kStartX, kStartY),
                     reference::centreOf(kEnclosedX, kEnclosedY)};

Route byGame(const Search& search) {
    return arena().findPath(search.from, search.to);
}

Route byReference(const Search& search) {
    return reference::findPath(arena().getCells(), search.from, search.to);
}

// Counts the marks left in the shared arena by whichever search ran last, so it must be called
// before another one starts. In the reference a cell is marked when it enters the heap, so cells
// still waiting there count too. The most possible is 96 × 72 = 6912.
int markedCells() {
    int marked = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            marked += arena().getCells().Get(x, y)->getMarked() ? 1 : 0;
        }
    }
    return marked;
}

// Taking the search as a function pointer puts both through the same loop, with the same cost of
// calling and of freeing the route in each iteration. The counters are filled in after the loop,
// from the last iteration, so counting the cells is not timed.
void timeSearch(benchmark::State& state, Route (*find)(const Search&), const Search& search) {
    size_t length = 0;
    for (auto _ : state) {
        Route route = find(search);
        length = route.size();
        benchmark::DoNotOptimize(route);
    }
    state.counters["route"] = static_cast<double>(length);
    state.counters["explored"] = markedCells();
}

// Keeps the fastest time of each benchmark and prints reference / game per scenario at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as mean and median; only
            // measured runs may enter the minimum.
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const std::string name = run.run_name.function_name;
            // The time comes in the unit of the benchmark, which is microseconds because each
            // registration in main sets it.
            const double micros = run.GetAdjustedRealTime();
            auto found = _micros.find(name);
            // Repeated runs arrive under one name. The smallest time is kept, as disturbances from
            // the rest of the system mostly add time.
            if (found == _micros.end() || micros < found->second) {
                _micros[name] = micros;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* scenario : {"typical", "failed"}) {
            const auto game = _micros.find(std::string(scenario) + "/game");
            const auto plain = _micros.find(std::string(scenario) + "/reference");
            // A command line filter can leave out one half of a pair, and then there is no ratio
            // to print.
            if (game == _micros.end() || plain == _micros.end()) {
                continue;
            }
            // A ratio above 1 means the game's search is faster: 300 us for the reference against
            // 150 us for the game prints 2.00.
            std::printf("%-8s game %8.1f us  reference %8.1f us  reference/game %5.2f\n", scenario,
                        game->second, plain->second, plain->second / game->second);
        }
    }

private:
    std::map<std::string, double> _micros;
};

}  // namespace

int main(int argc, char** argv) {
    // Times are only worth comparing if both searches give equal routes, so a difference ends the
    // program before anything is timed. These calls also build the arena, which keeps its
    // construction out of the first measurement.
    if (byGame(kTypical) != byReference(kTypical) || byGame(kFailed) != byReference(kFailed)) {
        std::fprintf(stderr, "the game's search and the reference disagree\n");
        return 1;
    }
    // The names must be a scenario, a slash and then "game" or "reference", since Finalize puts
    // the same strings together to find the pairs.
    benchmark::RegisterBenchmark("typical/game", timeSearch, byGame, kTypical)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("typical/reference", timeSearch, byReference, kTypical)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("failed/game", timeSearch, byGame, kFailed)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("failed/reference", timeSearch, byReference, kFailed)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

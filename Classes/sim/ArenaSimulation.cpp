/*
 * Runs one battle at a time without a screen and gathers its figures. runBattle() prepares a fresh
 * store, the seed and the director, steps the run loop at a fixed frame length until the scene is
 * over or the watch stops it, and samples the world after each frame. The result is then read from
 * the scene, the layer and the recorder before the watch runs the world on and the game is closed.
 * That order matters, since the later steps change or take down what the earlier ones read.
 */
#include "sim/ArenaSimulation.h"

#include <chrono>
#include <cmath>

#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Retained.h"
#include "engine/platform/RunLoop.h"
#include "engine/scene/Director.h"
#include "replay/StateDigest.h"
#include "sim/CpuClock.h"
#include "sim/FrameWatch.h"
#include "sim/SimBattleLayer.h"
#include "sim/SimBattleScene.h"
#include "sim/SimPilot.h"
#include "world/TileMap.h"

namespace {

constexpr double kFrameSeconds = 1.0 / SimBattleScene::kFramesPerSecond;

// Rounds the field up to whole squares: a width of 2000 gives 3 columns of 960. A kill exactly on
// the far edge would fall one square outside, as x = 1920 on a field 1920 wide gives column 2 of
// 2, so the index is clamped to the last one.
KillGrid gridOf(const std::vector<SimBattleLayer::Kill>& kills, const engine::Size& field) {
    KillGrid grid;
    grid.columns = std::max(1, static_cast<int>(std::ceil(field.width / KillGrid::kSquare)));
    grid.rows = std::max(1, static_cast<int>(std::ceil(field.height / KillGrid::kSquare)));
    grid.counts.assign(static_cast<size_t>(grid.columns * grid.rows), 0);
    for (const SimBattleLayer::Kill& kill : kills) {
        const int column =
            std::clamp(static_cast<int>(kill.where.x / KillGrid::kSquare), 0, grid.columns - 1);
        const int row =
            std::clamp(static_cast<int>(kill.where.y / KillGrid::kSquare), 0, grid.rows - 1);
        ++grid.counts[static_cast<size_t>(row * grid.columns + column)];
    }
    return grid;
}

std::vector<ParticipantResult> resultsOf(const BattleRecorder& recorder) {
    std::vector<ParticipantResult> results = recorder.getSeats();
    // Two eliminated seats compare as equal, so the stable sort leaves them in the order the
    // recorder holds them; a plain sort could shuffle them.
    std::stable_sort(results.begin(), results.end(), [](const auto& a, const auto& b) {
        return !a.eliminated && (b.eliminated || a.rank < b.rank);
    });
    return results;
}

}  // namespace

ArenaSimulation::ArenaSimulation() : _session(kFrameSeconds) {}

ArenaSimulation::~ArenaSimulation() = default;

int ArenaSimulation::defaultSeconds() {
    const _LevelProperty* table = DataManager::getInstance()->getLevelProperty(0);
    // A missing table entry gives 0 seconds.
    return table ? static_cast<int>(table->timeModeSec) : 0;
}

BattleResult ArenaSimulation::runBattle(const BattleSettings& settings, FrameWatch* watch) {
    BattleResult result;
    result.settings = settings;
    // Every battle starts from an empty store, as a new player's first battle would.
    _session.freshStore();
    // Seeded before the scene is created, so that random draws made during its set-up also follow
    // from the battle's seed.
    engine::Random::seed(settings.seed);
    engine::Director* director = engine::Director::getInstance();
    director->reset();

    SearchClock clock;
    SimBattleScene* scene = SimBattleScene::create(settings.rule, settings.seconds, &clock);
    if (!scene) {
        engine::logError("ArenaSimulation: the battle could not be set up");
        // Only the settings are filled in here; zero frames mark a battle that never ran.
        return result;
    }
    // Held to the end, past the director's reset that takes it off the screen.
    const engine::Retained<engine::Scene> held(scene);
    director->runWithScene(scene);
    const SimBattleLayer& layer = *scene->getSimLayer();
    if (watch) {
        watch->begin(layer);
    }

    BattleRecorder recorder;
    FrameTimes& times = result.times;
    double total = 0.0;
    const auto began = std::chrono::steady_clock::now();
    long stepped = 0;
    // The clock is read once a frame, as a read costs a fair share of a headless frame: a frame
    // runs from one read to the next, the recording of the frame before included.
    double lastRead = threadCpuSeconds();
    while (!scene->isOver()) {
        // Zeroed in place for each frame, because the scene holds a pointer to this very object
        // and adds its searches to it.
        clock = SearchClock();
        engine::RunLoop::step(kFrameSeconds);
        const double now = threadCpuSeconds();
        const double tickUs = (now - lastRead) * 1e6;
        lastRead = now;
        total += tickUs;
        times.searches += clock.searches;
        times.mostSearchesInATick = std::max(times.mostSearchesInATick, clock.searches);
        // Strictly greater, so of equally slow frames the first is kept, along with its own search
        // figures.
        if (tickUs > times.worstTickUs) {
            times.worstTickUs = tickUs;
            times.worstTickSearchUs = clock.seconds * 1e6;
            times.worstTickSearches = clock.searches;
        }
        if (clock.searches >= 2 && tickUs > times.worstSeveralSearchTickUs) {
            times.worstSeveralSearchTickUs = tickUs;
            times.worstSeveralSearches = clock.searches;
        }
        recorder.sample(layer);
        // Without a watch, stepped stays 0 and only the scene's own end stops the loop. A watch
        // that returns false ends it early, and the figures so far are still collected below.
        if (watch && !watch->afterFrame(layer, ++stepped)) {
            break;
        }
    }
    times.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    result.frames = scene->getFrames();
    times.meanTickUs = result.frames > 0 ? total / static_cast<double>(result.frames) : 0.0;
    result.simulatedSeconds = static_cast<double>(result.frames) * kFrameSeconds;

    // Must come before resultsOf(), which copies the seats: a level first reached in the frame of
    // a death is in no sample.
    for (const SimBattleLayer::Kill& kill : layer.getKills()) {
        recorder.noteLevel(kill.victimUid, kill.victimLevel);
    }
    // Stretches still open reach the longest stay and the counts only when closed, so this
    // precedes the getters below.
    recorder.finish();
    result.participants = resultsOf(recorder);
    result.kills = static_cast<int>(layer.getKills().size());
    result.killGrid = gridOf(layer.getKills(), layer.getTileMap()->getMapSize());
    result.longestStuck = recorder.getLongestStuck();
    result.stays = recorder.getStays();
    result.coins = UserData::getInstance()->getBattleResult().coins;
    result.revives = scene->getRevives();
    result.digest = StateDigest::of(layer, result.frames);
    if (watch) {
        // The result is complete by now, so the frames run here can't reach it.
        watch->runOn(layer, stepped, settings.secondsAfterEnd * SimBattleScene::kFramesPerSecond,
                     kFrameSeconds);
    }

    // The digest reads the users from this manager, so the game is closed only after it is taken.
    UserManager::getInstance()->closeGame();
    director->reset();
    return result;
}

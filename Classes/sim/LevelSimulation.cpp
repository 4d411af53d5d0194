/*
 * Plays one stage from a clean state and reports how it went. runStage prepares the store, the
 * random generator, the director and the user manager, steps the run loop at a fixed frame time
 * until the scene is over, and copies the result before the watch sees any further frames. These
 * are shared by the whole process, so runs must not overlap.
 */
#include "sim/LevelSimulation.h"

#include <algorithm>

#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Retained.h"
#include "engine/platform/RunLoop.h"
#include "engine/scene/Director.h"
#include "level/LevelLayer.h"
#include "sim/CpuClock.h"
#include "sim/FrameWatch.h"
#include "sim/SimLevelScene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / SimLevelScene::kFramesPerSecond;

}  // namespace

LevelSimulation::LevelSimulation() : _session(kFrameSeconds) {}

LevelSimulation::~LevelSimulation() = default;

bool LevelSimulation::isReady() const {
    // Level tank record 0 is the probe for the tables.
    return _session.isReady() && DataManager::getInstance()->getLevelTankPropertyById(0) != nullptr;
}

StageRun LevelSimulation::runStage(int stage, uint32_t seed, int maxSeconds, FrameWatch* watch,
                                   int secondsAfterEnd) {
    StageRun run;
    run.stage = stage;
    run.seed = seed;
    _session.freshStore();
    UserData* save = UserData::getInstance();
    save->setUnlockLevel(stage);
    save->setCurLevel(stage);
    // Seeded before the scene is created, so that random draws during its set-up also follow the
    // seed.
    engine::Random::seed(seed);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    UserManager::getInstance()->closeGame();

    SimLevelScene* scene = SimLevelScene::create(maxSeconds);
    if (scene == nullptr) {
        engine::logError("LevelSimulation: stage %d could not be set up", stage);
        // A failed set-up comes back as a time-out with zero seconds and score.
        run.timedOut = true;
        return run;
    }
    // Held to the end, past the director's reset that takes it off the screen.
    const engine::Retained<engine::Scene> held(scene);
    director->runWithScene(scene);
    const LevelLayer& layer = *scene->getLevelLayer();
    if (watch) {
        watch->begin(layer);
    }
    // Advances only when there is a watch, as its sole use is numbering frames for it; the run's
    // length comes from the scene.
    long stepped = 0;
    // Read once a frame, as in the arena's simulation: a frame runs from one read to the next.
    double lastRead = threadCpuSeconds();
    while (!scene->isOver()) {
        engine::RunLoop::step(kFrameSeconds);
        const double now = threadCpuSeconds();
        run.worstTickUs = std::max(run.worstTickUs, (now - lastRead) * 1e6);
        lastRead = now;
        if (watch && !watch->afterFrame(layer, ++stepped)) {
            break;
        }
    }
    const ResultData& result = save->getBattleResult();
    // A run the watch stops before a decision also counts as timed out.
    run.timedOut = !scene->isDecided();
    run.won = scene->isDecided() && result.levelPassed;
    run.seconds = static_cast<double>(scene->getFrames()) * kFrameSeconds;
    run.score = scene->isDecided() ? result.levelScore : 0;
    // A lost stage keeps its score but earns no medal or coins.
    run.medal = run.won ? result.medal : 0;
    run.shots = layer.getShotsFired();
    run.hits = layer.getHits();
    run.coins = run.won ? result.coins : 0;
    if (watch) {
        // Comes after the figures are copied, so shots fired in the extra frames stay out of them.
        // With zero seconds only the watch's end is called.
        watch->runOn(layer, stepped, secondsAfterEnd * SimLevelScene::kFramesPerSecond,
                     kFrameSeconds);
    }

    UserManager::getInstance()->closeGame();
    director->reset();
    return run;
}

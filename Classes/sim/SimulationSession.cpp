#include "sim/SimulationSession.h"

#include <memory>

#include "ai/EnemyAI.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/EngineReset.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SilentAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "flow/GameTransitionScene.h"

namespace {

bool& debugLinesShown() {
    static bool shown = false;
    return shown;
}

const engine::ResetStep kHideTheDebugLines([] { debugLinesShown() = false; });

}  // namespace

void SimulationSession::setDebugLinesShown(bool shown) {
    debugLinesShown() = shown;
}

SimulationSession::SimulationSession(double frameSeconds) {
    // The world's debug lines would bury the report; errors still show.
    engine::setDebugLogPrinting(debugLinesShown());
    // In memory, the store never waits for the disk either: a run's writes (the player's
    // ammunition after every special shot) would otherwise stall its frames.
    engine::UserDefault::setMemoryOnly(true);
    engine::UserDefault::destroyInstance();

    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
    engine::PlatformBackend::setInstance(std::make_unique<engine::HeadlessBackend>());
    engine::PlatformBackend::getInstance()->openView("Korvane");
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setAnimationInterval(frameSeconds);
    director->setDesignResolutionSize(1920.0f, 1440.0f, engine::ResolutionPolicy::NO_BORDER);

    GameTransitionScene::loadGameContent();
    // Replayed battles and the stages' enemies are driven by the game's own controller.
    EnemyAI::install();
    const DataManager* data = DataManager::getInstance();
    _ready = data->getLevelPropertyCount() > 0 && data->getTankPropertyCount() > 0;
}

SimulationSession::~SimulationSession() {
    UserManager::getInstance()->closeGame();
    UserManager::getInstance()->resetFactories();
    engine::Director::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setMemoryOnly(false);
    engine::AudioEngine::end();
    engine::setDebugLogPrinting(true);
}

void SimulationSession::freshStore() {
    engine::UserDefault::destroyInstance();
    UserData::getInstance()->init();
}

#include "sim/SimulationSession.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameTransitionScene.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/SilentAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kDataDirVariable = "KORVANE_DATA_DIR";

}  // namespace

SimulationSession::SimulationSession(double frameSeconds, const char* folderPrefix) {
    // The world's debug lines would bury the report; errors still show.
    engine::setDebugLogPrinting(false);
    if (const char* previous = std::getenv(kDataDirVariable)) {
        _hadDataDir = true;
        _previousDataDir = previous;
    }
    std::string pattern =
        (fs::temp_directory_path() / (std::string(folderPrefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        engine::logError("SimulationSession: cannot make a folder for a throw-away settings store");
        return;
    }
    _storeFolder = pattern;
    setenv(kDataDirVariable, _storeFolder.c_str(), 1);
    engine::UserDefault::destroyInstance();

    engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
    engine::PlatformBackend::setInstance(std::make_unique<engine::HeadlessBackend>());
    engine::PlatformBackend::getInstance()->openView("Korvane");
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setAnimationInterval(frameSeconds);
    director->setDesignResolutionSize(1920.0f, 1440.0f, engine::ResolutionPolicy::NO_BORDER);

    GameTransitionScene::loadGameContent();
    const DataManager* data = DataManager::getInstance();
    _ready = data->getLevelPropertyCount() > 0 && data->getTankPropertyCount() > 0;
}

SimulationSession::~SimulationSession() {
    UserManager::getInstance()->closeGame();
    UserManager::getInstance()->resetFactories();
    engine::Director::getInstance()->reset();
    engine::UserDefault::destroyInstance();
    if (_hadDataDir) {
        setenv(kDataDirVariable, _previousDataDir.c_str(), 1);
    } else {
        unsetenv(kDataDirVariable);
    }
    if (!_storeFolder.empty()) {
        std::error_code ignored;
        fs::remove_all(_storeFolder, ignored);
    }
    engine::AudioEngine::end();
    engine::setDebugLogPrinting(true);
}

void SimulationSession::freshStore() {
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(_storeFolder, ignored)) {
        fs::remove_all(entry.path(), ignored);
    }
    UserData::getInstance()->init();
}

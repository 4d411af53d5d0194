#include "game_render/ScreenTest.h"

#include <filesystem>

#include "app/AppConfig.h"
#include "app/HostCalls.h"
#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "flow/GameTransitionScene.h"
#include "utils/AnimationUtil.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

void ScreenTest::SetUp() {
    GameRenderTest::SetUp();
    Director::getInstance()->setDesignResolutionSize(1920, 1440, ResolutionPolicy::NO_BORDER);
    // The same battlefield every run: the HUD's see-through parts show what lies below.
    Random::seed(1);
    host = &installRecordingHost();
    audio = installRecordingAudio();
    UserData::getInstance()->init();
    AppConfig::getInstance()->init();
    DataManager::getInstance()->init();
    AnimationUtil::initAnimation();
    GameTransitionScene::install();
    // The computer tanks stand still, so that every run of a test sees the same battle.
    UserManager::getInstance()->setBotFactory(nullptr);
    Clock::setSource([this] { return static_cast<int64_t>(now); });
}

void ScreenTest::TearDown() {
    if (auto* battle = dynamic_cast<BattleScene*>(Director::getInstance()->getRunningScene())) {
        battle->onSceneClose(false);
    }
    Director::getInstance()->resume();
    GameRenderTest::TearDown();
    UserManager::getInstance()->closeGame();
    Clock::setSource(nullptr);
    UserManager::getInstance()->resetFactories();
    HostCalls::setHost(nullptr);
    AudioEngine::end();
}

Image ScreenTest::show(Scene* scene, float seconds) {
    Director* director = Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else {
        director->replaceScene(scene);
    }
    return advance(seconds);
}

Image ScreenTest::advance(float seconds) {
    int frames = std::max(1, static_cast<int>(seconds / kFrame + 0.5f));
    for (int i = 0; i < frames; ++i) {
        stepFrame();
    }
    return lastFrame();
}

void ScreenTest::stepFrame() {
    now += 1000.0 / 60.0;
    Director::getInstance()->mainLoop(kFrame);
}

Image ScreenTest::lastFrame() {
    return Director::getInstance()->getRenderer()->readPixels();
}

uint32_t ScreenTest::at(const Image& frame, const Vec2& design) {
    Director* director = Director::getInstance();
    float scale = director->getDesignResolution().getScale();
    Vec2 window = (design - director->getVisibleOrigin()) * scale;
    return pixelAt(frame, static_cast<int>(window.x), static_cast<int>(window.y));
}

void ScreenTest::save(const Image& frame, const std::string& what) const {
    std::filesystem::create_directories(picturesFolder);
    EXPECT_TRUE(frame.saveToPNG(picturesFolder + what + "_" + GetParam().name + ".png")) << what;
}

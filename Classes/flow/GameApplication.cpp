#include "flow/GameApplication.h"

#include "ai/EnemyAI.h"
#include "app/KeyBindings.h"
#include "app/SimpleAudio.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/Director.h"
#include "flow/GameTransitionScene.h"
#include "utils/MutedMark.h"
#include "utils/PlayerControls.h"

namespace {

constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1440.0f;

}  // namespace

engine::GLContextAttrs GameApplication::contextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    // Nothing is drawn with depth or stencil; at 1920 x 1440 their buffer would hold 11 MB.
    attrs.depthBits = 0;
    attrs.stencilBits = 0;
    return attrs;
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The platform opens the window; a headless one opens none and the game runs undrawn.
    if (director->getOpenGLView() == nullptr) {
        engine::GLView::setGLContextAttrs(contextAttrs());
        if (!engine::PlatformBackend::getInstance()->openView("Korvane")) {
            engine::logError("GameApplication: no GL view, the game runs without drawing");
        }
    }
    startGame();
    return true;
}

void GameApplication::startGame() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::NO_BORDER);
    // The save store, read first, tells the sound service its switch.
    UserData::getInstance();
    SimpleAudio::getInstance()->loadSounds();
    // Captions in another face read better than none when the game's font file is damaged.
    engine::TrueTypeFont::setDefaultFaceStandsIn(true);
    EnemyAI::install();
    KeyBindings::getInstance();
    PlayerControls::getInstance()->install();
    GameTransitionScene::install();
    // Over every scene from the first frame, so that a player who turned the sound off sees why
    // nothing is heard.
    director->setNotificationNode(MutedMark::create());
    director->runWithScene(GameTransitionScene::create(SCENE_HOME, MODE_FIRST_LOAD));
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    // Keys let go while the window is away are never heard of.
    PlayerControls::getInstance()->releaseAll();
    SimpleAudio::getInstance()->pauseAllMusic();
    engine::NotificationCenter::getInstance()->postNotification("msg_did_enter");
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    SimpleAudio::getInstance()->resumeAllMusic();
}

/*
 * Puts the game's singletons into a known state around each test and drives the running scene by
 * frames, touches and key events. SetUp installs the recording host and audio engine before the
 * game's own objects are initialised, so that whatever those send is already written down.
 */
#include "game/SceneTest.h"

#include <cmath>

#include "app/AppConfig.h"
#include "app/HostCalls.h"
#include "app/KeyBindings.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/event/Event.h"
#include "engine/scene/EventDispatcher.h"
#include "flow/GameTransitionScene.h"
#include "utils/PlayerControls.h"

void SceneTest::SetUp() {
    GameResources::SetUp();
    host = &installRecordingHost();
    audio = installRecordingAudio();
    UserData::getInstance()->init();
    AppConfig::getInstance()->init();
    KeyBindings::getInstance()->resetToDefaults();
    PlayerControls::getInstance()->install();
    // Screens change through the loading scene, as the game's start-up has it.
    GameTransitionScene::install();
}

void SceneTest::TearDown() {
    // The base class goes first, while the host and audio engine are still installed. After the
    // last two steps `host` and `audio` must not be used.
    GameResources::TearDown();
    UserManager::getInstance()->closeGame();
    HostCalls::setHost(nullptr);
    engine::AudioEngine::end();
}

void SceneTest::run(float seconds) {
    // The small tolerance absorbs float error: with frames of 1/60 s, 0.5 s may divide to
    // 30.000002 and still gives 30 frames, while 0.51 s (30.6) gives 31.
    int frames = static_cast<int>(std::ceil(seconds / kFrame - 1e-3f));
    step(frames);
}

engine::Scene* SceneTest::shownScene() {
    engine::Scene* scene = director()->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) {
        return fade->getInScene();
    }
    return scene;
}

engine::Label* SceneTest::labelMentioning(engine::Node* parent, const std::string& text) {
    // Looks at direct children only and returns the first match.
    for (engine::Node* child : parent->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (label != nullptr && label->getString().find(text) != std::string::npos) {
            return label;
        }
    }
    return nullptr;
}

void SceneTest::tap(const engine::Node* node) {
    press(node->convertToWorldSpaceAR(engine::Vec2()));
}

void SceneTest::pressKey(engine::KeyCode key) {
    holdKey(key, true);
    holdKey(key, false);
}

void SceneTest::holdKey(engine::KeyCode key, bool down) {
    // The event lives on the stack, so a listener may use it only during the dispatch.
    engine::EventKeyboard event(key, down);
    director()->getEventDispatcher()->dispatchEvent(&event);
}

#pragma once

#include <string>

#include "engine/2d/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "game/FreshSettings.h"
#include "game/RecordingAudioEngine.h"
#include "game/RecordingHost.h"
#include "game/content/ResourceFiles.h"

// The game's scenes over the build's resources, on an empty settings store, with a host and
// an audio engine that write down every call. The store, the save record and the run's
// settings start afresh for each test.
class SceneTest : public GameResources {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs whole frames until at least `seconds` have passed.
    static void run(float seconds);
    // The scene on screen, looking through a fade to the scene it brings in.
    static engine::Scene* shownScene();
    template <class T>
    static T* shownSceneAs() {
        return dynamic_cast<T*>(shownScene());
    }
    // Presses and releases a finger on the node's centre, as a player's tap would.
    static void tap(const engine::Node* node);
    // The label among the node's children that mentions `text`, or null.
    static engine::Label* labelMentioning(engine::Node* parent, const std::string& text);
    // Presses and releases a key.
    static void pressKey(engine::KeyCode key);
    // Presses (true) or releases a key.
    static void holdKey(engine::KeyCode key, bool down);

    FreshSettings settings;
    RecordingHost* host = nullptr;
    RecordingAudioEngine* audio = nullptr;
};

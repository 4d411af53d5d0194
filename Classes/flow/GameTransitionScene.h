#pragma once

#include <string>
#include <vector>

#include "app/GameMode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Label;
}

// The loading scene every change of screen passes through: a "Loading" caption with running
// dots for two seconds, then the requested scene. The first one of a run also loads the
// tables, sheets and animations; every later one offers the host a native ad. Each clears the
// battle participants, so none survives into the next screen.
class GameTransitionScene : public engine::Scene {
public:
    // How long the loading scene shows before the next one replaces it.
    static constexpr float kShowSeconds = 2.0f;
    // The fade through which a running scene gives way to a loading scene.
    static constexpr float kFadeSeconds = 0.15f;

    static GameTransitionScene* create(EGameSceneType sceneType, EGameMode mode);
    virtual bool init(EGameSceneType sceneType, EGameMode mode);

    // Replaces the running scene through the fade with a fresh loading scene.
    static void enter(EGameSceneType sceneType, EGameMode mode);
    // Makes it the way every screen changes (SceneFlow): the screens below name only where to go.
    static void install();

    // "Loading" and its dots for the n-th step of the animation (from 0).
    static std::string captionFor(int dotCounter);

    // The tables, the four sprite sheets and the effect animations, as the first loading scene
    // loads them; also for runs of the game without screens.
    static void loadGameContent();

    EGameSceneType getSceneType() const { return _sceneType; }
    EGameMode getGameMode() const { return _gameMode; }
    engine::Label* getLoadingLabel() const { return _loadingLabel; }

private:
    // Only the overload with a destination makes a loading scene.
    using engine::Scene::init;

    GameTransitionScene() = default;

    void requestNativeAd();
    void updateDots();
    void switchScene();
    void openBattle();
    static void openHome();
    // The battle's own pictures and fonts on the shared page beside the HUD's sheet, and the
    // tanks' and wrecks' programs built, so that no battle frame loads or builds anything.
    static void prepareBattleDrawing();

    EGameSceneType _sceneType = SCENE_HOME;
    EGameMode _gameMode = MODE_FIRST_LOAD;
    engine::Label* _loadingLabel = nullptr;
    int _dotCounter = 0;
};

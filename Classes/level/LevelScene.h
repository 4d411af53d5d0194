#pragma once

#include <vector>

#include "arena/BattleScene.h"
#include "level/LevelSceneDelegate.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}  // namespace engine

// The scene of one stage: the battle scene's controls, frame loop, dialogs and result over a
// level world, with a HUD of its own (the stage plate, the pause button, the kill score or, on
// an award stage, the coins, and the player's life as hearts). Going to the background pauses
// the stage, except once it has ended.
class LevelScene : public BattleScene, public LevelSceneDelegate {
public:
    static constexpr int kHeartCount = 4;
    static constexpr const char* kDidEnterBackground = "msg_did_enter";

    static LevelScene* create(int level);
    ~LevelScene() override;
    bool init() override;

    // Level mode has no ranking panel.
    void updateRankUI() override;
    BattleLayer* createBattleLayer() override;
    void initHUD() override;
    void updateHUD(float dt) override;
    void buildStageResult(ResultLayer* layer, const ResultData& result, bool withNativeAd) override;

    // Opens the pause dialog unless the engine is paused already or the stage has ended.
    void onGamePause(engine::Ref* sender);
    void animateAddCoinToUI(const engine::Vec2& position) override;

    int getLevel() const { return _level; }
    bool isAwardLevel() const { return _awardLevel; }
    engine::Label* getStageLabel() const { return _stageLabel; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    engine::ui::Button* getPauseButton() const { return _pauseButton; }
    // The full hearts, the rightmost first.
    const std::vector<engine::Sprite*>& getHearts() const { return _hearts; }
    // Where collected coins fly to.
    engine::Vec2 getCoinTarget() const;

private:
    explicit LevelScene(int level);

    void addStagePlate();
    void addPauseButton();
    void addScorePanel();
    void addLifePanel();

    int _level;
    engine::Label* _stageLabel = nullptr;
    engine::Label* _scoreLabel = nullptr;
    engine::ui::Button* _pauseButton = nullptr;
    std::vector<engine::Sprite*> _hearts;
    bool _awardLevel;
};

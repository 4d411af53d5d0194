#pragma once

#include <memory>

#include "arena/BattleRules.h"
#include "arena/BattleRulesHost.h"
#include "arena/BattleSceneDelegate.h"
#include "engine/scene/Scene.h"
#include "level/LevelSceneDelegate.h"

class LevelLayer;
class LevelPilot;

// The scene of a stage that nobody watches: the game's own level world with the bot pilot in
// the player's seat, fed to the world's command entry where the joystick's would be, all on
// the frames' simulated clock, under the level scene's own rules. No HUD, no dialogs, no sound.
// The stage ends won or lost as the world decides, or undecided when its time runs out; frames
// stepped after it was decided go on as under the result screen, where shots in flight still
// land.
class SimLevelScene : public engine::Scene,
                      public BattleSceneDelegate,
                      public LevelSceneDelegate,
                      private BattleRulesHost {
public:
    static constexpr int kFramesPerSecond = 60;

    static SimLevelScene* create(int maxSeconds);
    ~SimLevelScene() override;

    bool init() override;
    // The frame as the level scene runs it: the player's controls, then the world.
    void update(float dt) override;

    EGameMode getGameMode() const override { return MODE_LEVEL; }
    int getSceneStatus() const override { return _rules.getStatus(); }
    BattleLayer* getBattleLayer() const override;
    engine::Vec2 getRaderPoint() const override { return _radarPoint; }
    int getCountdownSec() const override { return 0; }
    // Won or lost: the result is booked and nothing more happens.
    void onGameOver() override { _rules.gameOver(); }
    void addKillTip(const KillTipInfo&) override {}
    void updateRankUI() override {}
    void updateBulletListInfo(int, bool) override {}
    void animateAddCoinToUI(const engine::Vec2&) override {}

    LevelLayer* getLevelLayer() const { return _layer; }
    // Decided, or out of time.
    bool isOver() const { return isDecided() || _frames >= _maxFrames; }
    bool isDecided() const { return _rules.isOver(); }
    long getFrames() const { return _frames; }

private:
    explicit SimLevelScene(int maxSeconds);

    // A stage has no clock, and nobody to show its result to.
    int64_t readBattleClock() override { return 0; }
    void showCountdown(int /*seconds*/) override {}
    void offerRevive() override {}
    void presentResult() override {}
    void battleClosed(bool /*left*/) override {}

    BattleRules _rules;
    long _maxFrames;
    LevelLayer* _layer = nullptr;
    std::unique_ptr<LevelPilot> _pilot;
    engine::Vec2 _radarPoint;
    long _frames = 0;
};

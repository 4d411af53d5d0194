#pragma once

#include "arena/BattleRules.h"
#include "arena/BattleRulesHost.h"
#include "arena/BattleSceneDelegate.h"
#include "engine/scene/Scene.h"
#include "menus/PopReliveLayer.h"

class SimBattleLayer;
class SimPilot;
struct SearchClock;

// The scene of an arena battle that nobody watches or plays: the world layer of the game, a
// controller in the player's seat fed to the world's command entry where the joystick's would
// be, and the battle scene's own rules, all on the simulated clock of the frames. No HUD, no
// dialogs, no sound: the revive dialog's wait passes with nobody pressing its button.
class SimBattleScene : public engine::Scene, public BattleSceneDelegate, private BattleRulesHost {
public:
    static constexpr int kFramesPerSecond = 60;
    // The revive dialog counts down to 0 and brings the player back by itself a second later.
    static constexpr int kReviveFrames = (PopReliveLayer::kCountdownStart + 1) * kFramesPerSecond;

    // `seconds` is the timed rule's countdown; the elimination rule, which has none, stops
    // there too. `clock` (may be null) times the controllers' route searches.
    static SimBattleScene* create(EGameMode mode, int seconds, SearchClock* clock);
    ~SimBattleScene() override;

    bool init() override;
    // The frame as the battle scene runs it: the player's controls, then the world.
    void update(float dt) override;

    EGameMode getGameMode() const override { return _rules.getMode(); }
    int getSceneStatus() const override { return _rules.getStatus(); }
    BattleLayer* getBattleLayer() const override;
    engine::Vec2 getRaderPoint() const override { return _radarPoint; }
    int getCountdownSec() const override { return _rules.getCountdownSec(); }
    void onGameOver() override { _rules.gameOver(); }
    void addKillTip(const KillTipInfo& info) override;
    void updateRankUI() override {}
    void updateBulletListInfo(int /*type*/, bool /*flash*/) override {}

    void onGameRelive();
    void onSceneClose(bool gameOver) { _rules.close(gameOver); }

    SimBattleLayer* getSimLayer() const { return _layer; }
    // The results are booked: nothing more happens in this battle.
    bool isOver() const { return _rules.isOver(); }
    long getFrames() const { return _frames; }
    int getKillTips() const { return _killTips; }
    int getRevives() const { return _revives; }

private:
    SimBattleScene(EGameMode mode, int seconds, SearchClock* clock)
        : _rules(mode, seconds, *this), _clock(clock) {}

    // The frames' own clock: a second is kFramesPerSecond frames.
    int64_t readBattleClock() override;
    void showCountdown(int /*seconds*/) override {}
    void offerRevive() override;
    void presentResult() override { _reviveAt = 0; }
    void battleClosed(bool /*left*/) override { unscheduleUpdate(); }

    SimPilot* getPlayerPilot() const;

    BattleRules _rules;
    SearchClock* _clock;
    SimBattleLayer* _layer = nullptr;
    engine::Vec2 _radarPoint;
    long _frames = 0;
    long _reviveAt = 0;
    int _killTips = 0;
    int _revives = 0;
};

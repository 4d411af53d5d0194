#pragma once

#include "arena/BattleSceneDelegate.h"
#include "engine/scene/Scene.h"

class SimBattleLayer;
class SimPilot;
struct SearchClock;

// The scene of an arena battle that nobody watches or plays: the world layer of the game, a
// controller in the player's seat fed to the world's command entry where the joystick's would
// be, the countdown of the timed rule and the revive after a short wait, all on the simulated
// clock of the frames. No HUD, no dialogs, no sound.
class SimBattleScene : public engine::Scene, public BattleSceneDelegate {
public:
    static constexpr int kFramesPerSecond = 60;
    // The revive dialog brings the player back by itself after this long.
    static constexpr int kReviveFrames = 4 * kFramesPerSecond;

    // `seconds` is the timed rule's countdown; the elimination rule, which has none, stops
    // there too. `clock` (may be null) times the controllers' route searches.
    static SimBattleScene* create(EGameMode mode, int seconds, SearchClock* clock);
    ~SimBattleScene() override;

    bool init() override;
    // The frame as the battle scene runs it: the player's controls, then the world.
    void update(float dt) override;

    EGameMode getGameMode() const override { return _mode; }
    int getSceneStatus() const override { return _status; }
    BattleLayer* getBattleLayer() const override;
    engine::Vec2 getRaderPoint() const override { return _radarPoint; }
    int getCountdownSec() const override { return _countdownSec; }
    // With time left on the clock the player comes back after the revive wait; otherwise the
    // battle is booked and over.
    void onGameOver() override;
    void addKillTip(const KillTipInfo& info) override;
    void updateRankUI() override {}
    void updateBulletListInfo(int /*type*/, bool /*flash*/) override {}

    void onGameRelive();
    void onSceneClose(bool gameOver);

    SimBattleLayer* getSimLayer() const { return _layer; }
    // The results are booked: nothing more happens in this battle.
    bool isOver() const { return _over; }
    long getFrames() const { return _frames; }
    int getKillTips() const { return _killTips; }
    int getRevives() const { return _revives; }

private:
    SimBattleScene(EGameMode mode, int seconds, SearchClock* clock)
        : _mode(mode), _timeLimit(seconds), _clock(clock) {}

    // Once a simulated second: the countdown, or the end of an elimination battle's time.
    void onSecond();
    SimPilot* getPlayerPilot() const;

    EGameMode _mode;
    int _timeLimit;
    SearchClock* _clock;
    int _status = BATTLE_SCENE_CREATED;
    SimBattleLayer* _layer = nullptr;
    engine::Vec2 _radarPoint;
    int _countdownSec = 0;
    int _elapsedSec = 0;
    long _frames = 0;
    long _reviveAt = 0;
    bool _over = false;
    int _killTips = 0;
    int _revives = 0;
};

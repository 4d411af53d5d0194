#pragma once

#include "app/GameMode.h"
#include "app/KillTipInfo.h"
#include "engine/base/Vec2.h"

class BattleLayer;

// Where a battle scene stands; the world stops moving bullets once it is no longer running.
enum EBattleSceneStatus {
    BATTLE_SCENE_CREATED = 0,
    BATTLE_SCENE_RUNNING = 1,
    BATTLE_SCENE_CLOSED = 2,
};

// What the world of a battle (tanks, bullets, the world layer, the participant registry) asks
// of the scene that runs it. The battle scenes implement it; the world never sees the HUD.
class BattleSceneDelegate {
public:
    virtual ~BattleSceneDelegate() = default;

    virtual EGameMode getGameMode() const = 0;
    virtual int getSceneStatus() const = 0;
    virtual BattleLayer* getBattleLayer() const = 0;
    // The player's tank position as the HUD last saw it: where sounds are heard from.
    virtual engine::Vec2 getRaderPoint() const = 0;
    // Seconds left on the timed arena's clock; 0 in the other modes.
    virtual int getCountdownSec() const = 0;

    // The player's tank is gone (or a stage is won): revive dialog or results.
    virtual void onGameOver() = 0;
    virtual void addKillTip(const KillTipInfo& info) = 0;
    virtual void updateRankUI() = 0;
    // One ammunition entry of the HUD (a type of 1 or more, flashing its picked-up count when
    // asked), or the whole list for a type below 1.
    virtual void updateBulletListInfo(int type, bool flash) = 0;
};

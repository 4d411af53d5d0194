#pragma once

#include <vector>

#include "arena/BattleSceneDelegate.h"
#include "arena/UserManager.h"

// A battle scene that records what the world asks of it; registered with the participant
// registry while it lives, as the real scenes register themselves.
class FakeBattleScene : public BattleSceneDelegate {
public:
    explicit FakeBattleScene(EGameMode mode = MODE_ARENA_TIMED) : mode(mode) {
        UserManager::getInstance()->closeGame();
        UserManager::getInstance()->setBattleScene(this);
        // Computer participants stand still unless a test hands in a controller.
        UserManager::getInstance()->setBotFactory(nullptr);
    }
    ~FakeBattleScene() override {
        UserManager::getInstance()->closeGame();
        UserManager::getInstance()->resetFactories();
    }
    FakeBattleScene(const FakeBattleScene&) = delete;
    FakeBattleScene& operator=(const FakeBattleScene&) = delete;

    EGameMode getGameMode() const override { return mode; }
    int getSceneStatus() const override { return status; }
    BattleLayer* getBattleLayer() const override { return layer; }
    engine::Vec2 getRaderPoint() const override { return radarPoint; }
    int getCountdownSec() const override { return countdownSec; }

    void onGameOver() override { ++gameOvers; }
    void addKillTip(const KillTipInfo& info) override { killTips.push_back(info); }
    void updateRankUI() override { ++rankUpdates; }
    void updateBulletListInfo(int type, bool flash) override {
        bulletListUpdates.push_back({type, flash});
    }

    struct BulletListUpdate {
        int type;
        bool flash;
        bool operator==(const BulletListUpdate& o) const {
            return type == o.type && flash == o.flash;
        }
    };

    EGameMode mode;
    int status = BATTLE_SCENE_RUNNING;
    BattleLayer* layer = nullptr;
    engine::Vec2 radarPoint;
    int countdownSec = 0;

    int gameOvers = 0;
    int rankUpdates = 0;
    std::vector<KillTipInfo> killTips;
    std::vector<BulletListUpdate> bulletListUpdates;
};

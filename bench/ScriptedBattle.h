#pragma once

// An arena battle over the game's own content with every tank driven by scripted commands,
// through the same Tank::doCommand the AI and the joystick use. The scripted battle test and
// the arena benchmark both run it; it plays the battle scene's part in each frame.

#include <string>
#include <vector>

#include "arena/BattleLayer.h"
#include "arena/BattleSceneDelegate.h"
#include "arena/User.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "utils/AnimationUtil.h"
#include "world/Tank.h"

// A computer participant that wanders in straight runs, turns on the spot now and then, dashes
// at random and fires every kind of ammunition.
class ScriptedBot : public User {
public:
    static ScriptedBot* create() { return engine::autoreleased(new ScriptedBot(), true); }

    void tick(float dt) override {
        auto* tank = static_cast<Tank*>(getMovingObject());
        if (!tank) {
            return;
        }
        if (--_framesLeft <= 0) {
            static const engine::Vec2 kDirections[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            _framesLeft = engine::random(20, 90);
            _dir = kDirections[engine::random(0, 3)];
            _turnOnly = engine::random(0, 4) == 0;
        }
        if (tank->doCommand(_turnOnly ? CMD_TURN : CMD_MOVE, _dir, dt)) {
            _framesLeft = 0;  // blocked: pick another way next frame
        }
        if (engine::random(0, 59) == 0) {
            tank->doCommand(CMD_DASH, {}, kCommandDt);
        }
        const auto kind = static_cast<EBulletType>(engine::random(0, kBulletTypeCount - 1));
        setCurBulletType(kind);
        setOwnerBulletCount(kind, 1);
        tank->doCommand(CMD_FIRE, {}, kCommandDt);
    }

    // Fire and dash always go with this frame time, as the scene and the AI send them.
    static constexpr float kCommandDt = 0.017f;

private:
    ScriptedBot() = default;

    int _framesLeft = 0;
    engine::Vec2 _dir;
    bool _turnOnly = false;
};

// The battle scene's part: the registry's scene, the player's joystick and fire button, the
// world's tick and the revive after a short pause.
class ScriptedBattle : public BattleSceneDelegate {
public:
    // The tables, sheets, animations and names of the build's resources.
    static bool loadContent(const std::string& resources) {
        engine::FileUtils::getInstance()->setSearchPaths({resources});
        if (!DataManager::getInstance()->init()) {
            return false;
        }
        for (const char* sheet : {"res/uiSheet.plist", "res/ui1Sheet.plist", "res/tankSheet.plist",
                                  "res/shadowSheet.plist"}) {
            if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
                return false;
            }
        }
        AnimationUtil::initAnimation();
        return UserManager::getInstance()->init();
    }

    // A started battle in a fresh running scene, under `seed`.
    ScriptedBattle(EGameMode mode, uint32_t seed) : _mode(mode) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setDesignResolutionSize(1920, 1440, engine::ResolutionPolicy::NO_BORDER);
        director->setFrameSize(1920, 1440);
        engine::Random::seed(seed);
        UserManager* users = UserManager::getInstance();
        users->closeGame();
        users->setBattleScene(this);
        users->setBotFactory([] { return ScriptedBot::create(); });
        _scene = engine::Scene::create();
        director->runWithScene(_scene);
        _layer = BattleLayer::create(this);
        _scene->addChild(_layer);
        _layer->gameStart();
    }
    ~ScriptedBattle() override {
        engine::Director::getInstance()->reset();
        UserManager::getInstance()->closeGame();
        UserManager::getInstance()->resetFactories();
    }
    ScriptedBattle(const ScriptedBattle&) = delete;
    ScriptedBattle& operator=(const ScriptedBattle&) = delete;

    // One frame as the scene runs it: joystick, world, fire button, then the engine's frame.
    void frame(float dt) {
        steerPlayer(dt);
        _layer->tick(dt);
        _layer->doCommand(CMD_FIRE, {}, ScriptedBot::kCommandDt);
        if (Tank* tank = _layer->getPlayerTank()) {
            _radarPoint = tank->getPosition();
        } else if ((_reviveIn -= dt) <= 0.0f) {
            _layer->doRevivalPlayer();
            _reviveIn = kRevivePause;
        }
        engine::Director::getInstance()->mainLoop(dt);
    }

    BattleLayer* getLayer() const { return _layer; }

    EGameMode getGameMode() const override { return _mode; }
    int getSceneStatus() const override { return BATTLE_SCENE_RUNNING; }
    BattleLayer* getBattleLayer() const override { return _layer; }
    engine::Vec2 getRaderPoint() const override { return _radarPoint; }
    int getCountdownSec() const override { return 0; }
    void onGameOver() override {}
    void addKillTip(const KillTipInfo& /*info*/) override {}
    void updateRankUI() override {}
    void updateBulletListInfo(int /*type*/, bool /*flash*/) override {}

private:
    static constexpr float kRevivePause = 1.0f;

    // The joystick: straight runs, a stop now and then; ordinary bullets only, so the player's
    // ammunition in the save store stays as it is.
    void steerPlayer(float dt) {
        if (--_playerFramesLeft <= 0) {
            static const engine::Vec2 kDirections[] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            _playerFramesLeft = engine::random(30, 120);
            _playerDir = kDirections[engine::random(0, 4)];
        }
        const bool still = _playerDir == engine::Vec2();
        if (_layer->doCommand(still ? CMD_STOP : CMD_MOVE, _playerDir, dt) != 0 && !still) {
            _playerFramesLeft = 0;
        }
    }

    EGameMode _mode;
    engine::Scene* _scene = nullptr;
    BattleLayer* _layer = nullptr;
    engine::Vec2 _radarPoint;
    float _reviveIn = kRevivePause;
    int _playerFramesLeft = 0;
    engine::Vec2 _playerDir;
};

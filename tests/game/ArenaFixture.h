#pragma once

#include <memory>
#include <string>

#include "app/SimpleAudio.h"
#include "arena/BattleLayer.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"
#include "game/FakeBattleScene.h"
#include "game/FreshSettings.h"
#include "game/RecordingAudioEngine.h"
#include "game/world/ChunkFile.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"
#include "utils/AnimationUtil.h"
#include "world/Tank.h"
#include "world/TileMap.h"

// Ticks the world once a frame ahead of the tanks and bullets, as the battle scene does.
class WorldDriver : public engine::Node {
public:
    static WorldDriver* create(BattleLayer* layer) {
        auto* driver = engine::autoreleased(new WorldDriver(), true);
        driver->_layer = layer;
        driver->scheduleUpdate();
        return driver;
    }
    void update(float dt) override { _layer->tick(dt); }

private:
    BattleLayer* _layer = nullptr;
};

// The world with the player's record settable, so a test can hand the player a tank of its
// own choosing instead of starting a whole battle.
class OpenBattleLayer : public BattleLayer {
public:
    static OpenBattleLayer* create(BattleSceneDelegate* scene) {
        auto* layer = new OpenBattleLayer(scene);
        return engine::autoreleased(layer, layer->init());
    }
    void setPlayer(User* player) { _player = player; }
    void setGameStatus(int status) { _gameStatus = status; }

private:
    explicit OpenBattleLayer(BattleSceneDelegate* scene) : BattleLayer(scene) {}
};

// A running arena world over tables and chunk files of the test's own, with the game's sprite
// sheets. The tables are small: three upgrade levels, tanks at 300 px/s, bullets at 600 px/s
// and, at level 1, a range of 300 px.
class ArenaFixture : public EngineTest {
protected:
    static constexpr int kChunkW = 64;
    static constexpr int kChunkH = 48;

    void SetUp() override {
        EngineTest::SetUp();
        auto recorder = std::make_unique<RecordingAudioEngine>();
        audio = recorder.get();
        engine::AudioEngine::setInstance(std::move(recorder));
        engine::FileUtils::getInstance()->setSearchPaths(
            {resources.path().string(), KORVANE_RESOURCES});
        resources.write("maps/tiles.png", "picture");
        writeGameTable("1&1");
        resources.write("datas/tank.json", R"({"json": [
{"ID": 1, "life": 3, "speedScale": 1.0, "bulletSpeedScale": 1.0, "bulletPower": 1,
 "bulletRadius": 300, "attCD": 0.5, "isGrind": 0, "needPower": 2, "outPower": 2,
 "score": 10, "dashCD": 4.0, "dashTime": 0.5, "dashScale": 2.0},
{"ID": 2, "life": 5, "speedScale": 1.2, "bulletSpeedScale": 1.5, "bulletPower": 2,
 "bulletRadius": 450, "attCD": 0.4, "isGrind": 1, "needPower": 3, "outPower": 3,
 "score": 20, "dashCD": 4.0, "dashTime": 0.5, "dashScale": 2.0},
{"ID": 3, "life": 8, "speedScale": 1.5, "bulletSpeedScale": 2.0, "bulletPower": 5,
 "bulletRadius": 600, "attCD": 0.3, "isGrind": 1, "needPower": 4, "outPower": 4,
 "score": 30, "dashCD": 4.0, "dashTime": 0.5, "dashScale": 2.0}]})");
        resources.write("datas/levelTank.json", R"({"json": [
{"ID": 0, "Lv": 4, "skin": 0, "life": 6, "score": 0},
{"ID": 1, "Lv": 1, "skin": 1, "life": 2, "score": 10},
{"ID": 2, "Lv": 2, "skin": 2, "life": 4, "score": 20}]})");
        DataManager* data = DataManager::getInstance();
        ASSERT_TRUE(data->loadTankFromFile("datas/tank.json"));
        ASSERT_TRUE(data->loadLevelTankFromFile("datas/levelTank.json"));
        for (const char* sheet : {"res/uiSheet.plist", "res/ui1Sheet.plist", "res/tankSheet.plist",
                                  "res/shadowSheet.plist"}) {
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        }
        AnimationUtil::initAnimation();
        UserData::getInstance()->setUserName("Ada");
        UserData::getInstance()->setCurSkin(0);
        writeArena(openChunk());
    }

    void TearDown() override {
        EngineTest::TearDown();
        battle.reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AudioEngine::end();
    }

    void writeGameTable(const std::string& mapSize) {
        resources.write("datas/game.json",
                        R"({"json": [{"ID": 1, "tankSpeed": 300, "bulletSpeed": 600,
                            "timeModeSec": 300, "map_size": ")" +
                            mapSize + "\"}]}");
        ASSERT_TRUE(DataManager::getInstance()->loadLevelFromFile("datas/game.json"));
    }

    // Open ground with nine spawn points spread over the chunk.
    static ChunkFile openChunk() {
        ChunkFile chunk(kChunkW, kChunkH);
        for (int x : {300, 960, 1620}) {
            for (int y : {300, 720, 1140}) {
                chunk.object("spawn", x, y);
            }
        }
        return chunk;
    }
    // The same chunk under all nine arena names, so the shuffle does not matter.
    void writeArena(const ChunkFile& chunk) {
        for (int n = 1; n <= TileMap::kArenaChunkFiles; ++n) {
            resources.write("maps/map" + std::to_string(n) + ".tmx", chunk.text());
        }
    }

    // How many effects of the sound were played since the last look.
    int played(E_AUDIO_EFFECT_TYPE sound) {
        int count = 0;
        for (const std::string& call : audio->calls) {
            count +=
                call.rfind(std::string("playEffect ") + SimpleAudio::getFileName(sound), 0) == 0;
        }
        audio->calls.clear();
        return count;
    }

    // The world of a battle in the running scene, not yet started. Its objects run in any case;
    // the world's own tick (camera, top-ups, registry, spawning) only when asked.
    OpenBattleLayer* createLayer(EGameMode mode = MODE_ARENA_TIMED, bool ticked = true) {
        battle = std::make_unique<FakeBattleScene>(mode);
        layer = OpenBattleLayer::create(battle.get());
        if (!layer) {
            return nullptr;
        }
        battle->layer = layer;
        if (ticked) {
            scene->addChild(WorldDriver::create(layer));
        }
        scene->addChild(layer);
        return layer;
    }

    // A tank with a participant of its own at `at`; the spawn protection is over at once unless
    // asked for.
    Tank* addTank(const engine::Vec2& at, int level = 1, bool isBot = true,
                  float protection = 0.0f) {
        Tank* tank = layer->spawnTank(0, level, at, protection);
        if (tank && protection == 0.0f) {
            tank->setInvincible(false);
        }
        if (tank && !UserManager::getInstance()->createUser(tank, isBot)) {
            return nullptr;
        }
        return tank;
    }
    // The player's own tank, as the battle start would give it.
    Tank* addPlayer(const engine::Vec2& at, int level = 1) {
        Tank* tank = addTank(at, level, false);
        if (tank) {
            layer->setPlayer(userOf(tank));
            battle->radarPoint = at;
        }
        return tank;
    }
    User* userOf(const MovingObject* object) const {
        return UserManager::getInstance()->getUserByUID(object->getUserID());
    }

    static void run(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    RecordingAudioEngine* audio = nullptr;
    FreshSettings settings;
    ResourceFolder resources;
    std::unique_ptr<FakeBattleScene> battle;
    OpenBattleLayer* layer = nullptr;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arena/User.h"
#include "game/ArenaFixture.h"
#include "level/LevelLayer.h"
#include "level/LevelSceneDelegate.h"

// A level scene as the world sees it: like the real one, its game over books the result at
// once; it writes down the coins it is asked to fly.
class FakeLevelScene : public FakeBattleScene, public LevelSceneDelegate {
public:
    FakeLevelScene() : FakeBattleScene(MODE_LEVEL) {}

    void onGameOver() override {
        FakeBattleScene::onGameOver();
        layer->doCalResult();
    }
    void animateAddCoinToUI(const engine::Vec2& position) override {
        coinsFlown.push_back(position);
    }

    std::vector<engine::Vec2> coinsFlown;
};

// A stage of the test's own on open ground, over the arena fixture's tables with level tanks
// of its own: the player's (life 4, bullets of the strongest upgrade row: power 5, 600 px in
// half a second) and three enemy kinds. Computer tanks get plain records: they stand still.
class LevelFixture : public ArenaFixture {
protected:
    static constexpr int kStageW = 60;
    static constexpr int kStageH = 32;
    // The player starts at the centre of the tile whose corner "play" marks.
    static constexpr int kPlayX = 900;
    static constexpr int kPlayY = 300;

    void SetUp() override {
        ArenaFixture::SetUp();
        resources.write("datas/levelTank.json", R"({"json": [
{"ID": 0, "Lv": 3, "skin": 0, "life": 4, "score": 0},
{"ID": 1, "Lv": 1, "skin": 1, "life": 2, "score": 10},
{"ID": 2, "Lv": 1, "skin": 2, "life": 1, "score": 0},
{"ID": 3, "Lv": 1, "skin": 3, "life": 6, "score": 40}]})");
        ASSERT_TRUE(DataManager::getInstance()->loadLevelTankFromFile("datas/levelTank.json"));
        UserData::getInstance()->init();  // the progress of the empty store
        UserManager::getInstance()->setBotFactory([] { return User::create(); });
    }

    static ChunkFile openStage() {
        ChunkFile stage(kStageW, kStageH);
        stage.object("play", kPlayX, kPlayY);
        return stage;
    }
    static engine::Vec2 playerStart() { return engine::Vec2(kPlayX + 15, kPlayY + 15); }

    void writeStage(int number, const std::string& text) {
        resources.write("maps/level" + std::to_string(number) + ".tmx", text);
    }

    // Stage `number` under way, its world ticked every frame; every spawn protection is over.
    LevelLayer* startStage(int number, const ChunkFile& stage) {
        return startStage(number, stage.text());
    }
    LevelLayer* startStage(int number, const std::string& text) {
        writeStage(number, text);
        UserData* save = UserData::getInstance();
        save->setUnlockLevel(std::max(save->getUnlockLevel(), number));
        save->setCurLevel(number);
        level = std::make_unique<FakeLevelScene>();
        world = LevelLayer::create(level.get());
        if (world == nullptr) {
            return nullptr;
        }
        level->layer = world;
        scene->addChild(WorldDriver::create(world));
        scene->addChild(world);
        world->gameStart();
        for (Tank* tank : world->getTanks()) {
            tank->setInvincible(false);
        }
        return world;
    }

    Tank* player() const { return world->getPlayerTank(); }
    std::vector<Tank*> enemies() const {
        std::vector<Tank*> found;
        for (Tank* tank : world->getTanks()) {
            if (tank != player()) {
                found.push_back(tank);
            }
        }
        return found;
    }
    void TearDown() override {
        ArenaFixture::TearDown();
        level.reset();
    }

    // A shot the way the player's tank faces (up at the start).
    void fire() { player()->doCommand(CMD_FIRE, engine::Vec2::zero(), kFrame); }
    // One frame of driving: towards +y for (0, -1), as the joystick reports it.
    void drive(const engine::Vec2& joystick, int frames) {
        for (int i = 0; i < frames; ++i) {
            world->doCommand(CMD_MOVE, joystick, kFrame);
            step(1);
        }
    }

    // The save store read again, as a new run of the game would.
    UserData* reload() {
        settings.reopen();
        UserData::getInstance()->init();
        return UserData::getInstance();
    }

    const ResultData& result() const { return UserData::getInstance()->getBattleResult(); }

    std::unique_ptr<FakeLevelScene> level;
    LevelLayer* world = nullptr;
};

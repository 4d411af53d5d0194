#pragma once

#include <string>

#include "ChunkFile.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/base/Vec2.h"
#include "game/FreshSettings.h"
#include "game/content/ResourceFiles.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"
#include "world/MovingObject.h"
#include "world/TileMap.h"

// A battle object reduced to what the map looks at: kind, radius, position and validity.
class Probe : public MovingObject {
public:
    static Probe* create(eMOType type, float radius, const engine::Vec2& at) {
        auto* probe = new Probe();
        if (!probe->init()) {
            delete probe;
            return nullptr;
        }
        probe->autorelease();
        probe->setMOType(type);
        probe->setCollisionR(radius);
        probe->setPosition(at);
        probe->setIsValid(true);
        return probe;
    }
};

// Chunk files of a test's own in a resource folder, the game table's arena size, and a running
// scene for the map to live in.
class MapFixture : public EngineTest {
protected:
    static constexpr int kArenaW = 64;
    static constexpr int kArenaH = 48;
    static constexpr int kLevelW = 60;
    static constexpr int kLevelH = 32;
    static constexpr const char* kPictures[] = {
        "res/game_land.png",           "res/game_map_top.png",      "res/game_map_left.png",
        "res/game_map_right.png",      "res/game_map_down.png",     "res/game_map_left_down.png",
        "res/game_map_right_down.png", "res/game_map_left_top.png", "res/game_map_right_top.png"};

    void SetUp() override {
        EngineTest::SetUp();
        resources.write("maps/tiles.png", "picture");
        // The ground and frame pictures of the build, so the battlefield is laid as in the game.
        for (const char* picture : kPictures) {
            resources.write(picture, content::readText(picture));
        }
        setMapSize("1&1");
        UserData::getInstance()->setCurLevel(1);
    }

    // The game table's "map_size" text.
    void setMapSize(const std::string& size) {
        resources.write("datas/game.json",
                        R"({"json": [{"ID": 1, "tankSpeed": 220, "map_size": ")" + size + "\"}]}");
        ASSERT_TRUE(DataManager::getInstance()->loadLevelFromFile("datas/game.json"));
    }
    void writeMap(const std::string& file, const ChunkFile& chunk) {
        resources.write(file, chunk.text());
    }
    // The same chunk under all nine arena file names, so the shuffle does not matter.
    void writeArenaChunks(const ChunkFile& chunk) {
        for (int n = 1; n <= TileMap::kArenaChunkFiles; ++n) {
            writeMap("maps/map" + std::to_string(n) + ".tmx", chunk);
        }
    }
    // The map inside a layer of the scene, as a battle holds it.
    TileMap* createMap(EGameMode mode) {
        battleLayer = engine::Node::create();
        scene->addChild(battleLayer);
        TileMap* map = TileMap::create(mode);
        if (map != nullptr) {
            battleLayer->addChild(map);
        }
        return map;
    }
    Probe* place(TileMap* map, eMOType type, float radius, const engine::Vec2& at) {
        Probe* probe = Probe::create(type, radius, at);
        map->addMovingObject(probe);
        return probe;
    }

    FreshSettings settings;
    ResourceFolder resources;
    engine::Node* battleLayer = nullptr;
};

/*
 * Plays whole arena battles from a seed and checks the outcome: one battle for tanks inside the
 * field, balanced kill and death totals and refilled pickups, and a pair with equal seeds for
 * identical end states. The fixture installs a silent audio engine and loads the content before
 * each test, and afterwards drops the sprite frames, restores the search paths and ends the audio
 * engine. Each test builds a ScriptedBattle, advances it through play in fixed steps, then reads
 * the layer and the UserManager singleton.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "ScriptedBattle.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/SilentAudioEngine.h"
#include "game/FreshSettings.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"
#include "world/TileMap.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScriptedBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
        // Taken before loadContent runs, so TearDown puts back the list as it stood before the
        // content was loaded.
        _searchPaths = engine::FileUtils::getInstance()->getSearchPaths();
        ASSERT_TRUE(ScriptedBattle::loadContent(KORVANE_RESOURCES));
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::FileUtils::getInstance()->setSearchPaths(_searchPaths);
        engine::AudioEngine::end();
    }

    static void play(ScriptedBattle& battle, float seconds) {
        // The product is cut to whole frames: 60 seconds give 3600 calls, while 0.99 seconds give
        // 59 and drop the rest.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            battle.frame(kFrame);
        }
    }

    // Everything a replay must reproduce: tanks, participants and what lies on the map.
    static std::string snapshot(const BattleLayer* layer) {
        std::ostringstream out;
        // Nine significant digits tell any two different floats apart, so even a last-bit drift in
        // a position changes the text.
        out.precision(9);
        // Ids keep growing from battle to battle, so they are printed relative to the smallest:
        // 100 to 109 and 110 to 119 both come out as 0 to 9.
        unsigned firstUid = ~0u;
        for (const User* user : UserManager::getInstance()->getUsers()) {
            firstUid = std::min(firstUid, user->getUID());
        }
        for (const User* user : UserManager::getInstance()->getUsers()) {
            out << "user " << user->getUID() - firstUid << " " << user->getName() << " "
                << user->getKills() << "/" << user->getDeaths() << " " << user->getKDA() << " "
                << (user->getMovingObject() != nullptr) << "\n";
        }
        for (const Tank* tank : layer->getTanks()) {
            out << "tank " << tank->getPositionX() << "," << tank->getPositionY() << " "
                << tank->getLife() << " lv" << tank->getObjLevel() << "\n";
        }
        for (const Bullet* bullet : layer->getBullets()) {
            out << "bullet " << bullet->getPositionX() << "," << bullet->getPositionY() << "\n";
        }
        out << "pickups " << layer->getPowerObjects().size() << " "
            << layer->getMedikitObjects().size() << " " << layer->getBulletBoxObjects().size();
        return out.str();
    }

    FreshSettings settings;

private:
    std::vector<std::string> _searchPaths;
};

TEST_F(ScriptedBattleTest, TenScriptedTanksFightAMinuteAndTheBooksBalance) {
    ScriptedBattle battle(MODE_ARENA_TIMED, 2024);
    BattleLayer* layer = battle.getLayer();
    play(battle, 60.0f);

    const engine::Size field = layer->getTileMap()->getMapSize();
    EXPECT_EQ(layer->getTanks().size(), 10u);
    for (const Tank* tank : layer->getTanks()) {
        const engine::Vec2& at = tank->getPosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, field.width);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.y, field.height);
    }
    for (const Bullet* bullet : layer->getBullets()) {
        ASSERT_TRUE(std::isfinite(bullet->getPositionX()) && std::isfinite(bullet->getPositionY()));
    }
    int kills = 0;
    int deaths = 0;
    int levelUps = 0;
    for (const User* user : UserManager::getInstance()->getUsers()) {
        kills += user->getKills();
        deaths += user->getDeaths();
    }
    for (const Tank* tank : layer->getTanks()) {
        // A tank still at level 1 adds nothing, so the sum counts gained levels only.
        levelUps += tank->getObjLevel() - 1;
    }
    // Holds only if each death is booked together with one kill, whoever the two participants are.
    EXPECT_EQ(kills, deaths);
    EXPECT_GT(kills, 0) << "a minute of fire destroyed nobody";
    EXPECT_GT(levelUps, 0) << "nobody collected enough experience to level up";
    EXPECT_EQ(UserManager::getInstance()->getUsers().size(), 10u);

    // Once the fighting stops the pickups fill up to their bounds again.
    for (User* user : UserManager::getInstance()->getUsers()) {
        user->setMovingObject(nullptr);  // nobody drives or collects any more
    }
    for (int i = 0; i < 20 * 60; ++i) {  // the top-ups add about eight a second
        layer->tick(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    // Power objects only have to reach their count; medikits and bullet boxes must match theirs
    // exactly.
    EXPECT_GE(layer->getPowerObjects().size(), BattleLayer::kPowerObjectCount);
    EXPECT_EQ(layer->getMedikitObjects().size(), BattleLayer::kMedikitObjectCount);
    EXPECT_EQ(layer->getBulletBoxObjects().size(), BattleLayer::kBulletBoxObjectCount);
}

TEST_F(ScriptedBattleTest, TheSameSeedPlaysTheSameBattle) {
    std::string first;
    {
        // The block destroys the first battle before the second one starts, because both use the
        // same UserManager. The snapshot is a string, so it outlives the layer it describes.
        ScriptedBattle battle(MODE_ARENA_TIMED, 77);
        play(battle, 60.0f);
        first = snapshot(battle.getLayer());
    }
    ScriptedBattle battle(MODE_ARENA_TIMED, 77);
    play(battle, 60.0f);
    EXPECT_EQ(snapshot(battle.getLayer()), first);
}

}  // namespace

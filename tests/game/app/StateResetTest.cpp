/*
 * Checks that engine::resetEngine puts the game's singletons and globals back to their starting
 * state, one table row per piece of state. A row first changes its state, then its check must
 * fail, then the reset runs and the same check must pass. The failing check in the middle matters:
 * without it, a change that did nothing would let the row pass. Some checks alter state
 * themselves, which the next row's reset clears.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/AppConfig.h"
#include "app/HostCalls.h"
#include "app/KeyBindings.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "engine/base/Vector.h"
#include "engine/platform/EngineReset.h"
#include "game/FakeBattleScene.h"
#include "game/FreshSettings.h"
#include "game/RecordingHost.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "support/ResourceFolder.h"
#include "world/AStarOrder.h"
#include "world/MovingObject.h"
#include "world/PathGrid.h"

namespace {

// A plain MovingObject to serve as a participant's body, since createUser wants one.
class Hull : public MovingObject {
public:
    static Hull* create() { return engine::autoreleased(new Hull(), true); }
};

// A participant for a new tank in a battle of the fake scene; its id and its name.
struct Joined {
    unsigned uid = 0;
    std::string name;
};

// Id and name are copied out because the scene lives only for this call. Each call joins another
// participant and so uses up an id; a refused one yields a default Joined.
Joined joinOneBot() {
    FakeBattleScene scene;
    engine::Vector<Hull*> tanks;
    tanks.pushBack(Hull::create());
    const User* user = UserManager::getInstance()->createUser(tanks.at(0), true);
    return user == nullptr ? Joined() : Joined{user->getUID(), user->getName()};
}

struct ResetCase {
    const char* what;
    // Leaves the state other than the game's start would have it.
    std::function<void()> change;
    std::function<bool()> asAtStart;
};

// One test's leftovers are never the next one's start: after the reset, each singleton and
// hidden global of the game is as a freshly started game has it.
TEST(StateResetTest, TheResetPutsEveryGameSingletonAndGlobalBackAsAtStart) {
    // Where state has no getter, a row looks at its effect: the next id is seen by joining a bot,
    // the name list by the name that bot gets.
    const ResetCase cases[] = {
        {"participant ids count from the first again", [] { joinOneBot(); },
         [] { return joinOneBot().uid == UserManager::kFirstUID; }},
        {"the bot names come from the list the new game finds",
         [] {
             // The folder is gone when the lambda ends, but the list read from it stays in the
             // manager, and that is the leftover under test.
             ResourceFolder names;
             names.write("res/name.txt", "Marlow Quill");
             UserManager::getInstance()->init();
         },
         [] {
             // Written with another name and only after the reset has run, so "Dana" can come out
             // only if the list is read again on use. Before the reset the old list is still
             // loaded and the check fails as it should.
             ResourceFolder names;
             names.write("res/name.txt", "Dana");
             return joinOneBot().name == "Dana";
         }},
        {"the key bindings are the defaults", [] { KeyBindings::getInstance()->parse("fire = Z"); },
         [] { return KeyBindings::getInstance()->actionFor(engine::KeyCode::Z) == std::nullopt; }},
        {"no battle has ended", [] { AppConfig::getInstance()->addGameOverCount(); },
         [] { return AppConfig::getInstance()->getGameOverCount() == 0; }},
        {"no replay waits for the next battle",
         [] { ReplayPlayer::setPending(std::make_shared<Replay>()); },
         [] { return !ReplayPlayer::hasPending(); }},
        {"nothing is recorded", [] { ReplayRecorder::getInstance()->setOutputFile("battle.kvr"); },
         [] { return !ReplayRecorder::getInstance()->isEnabled(); }},
        {"no host answers",
         [] { HostCalls::setHost(std::make_unique<RecordingHost>(std::map<std::string, int>())); },
         [] { return HostCalls::getHost() == nullptr; }},
        {"no table is read",
         [] {
             ResourceFolder tables;
             tables.write("datas/skinShop.json",
                          R"({"json": [{"ID": 1, "name": "red", "skinResID": 2, "price": 5}]})");
             DataManager::getInstance()->loadSkinFromFile("datas/skinShop.json");
         },
         [] { return DataManager::getInstance()->getSkinPropertyCount() == 0; }},
        {"no route search has run",
         [] {
             // One search leaves its goal and line counts in globals. All four must be zero
             // afterwards, while a single nonzero one is enough to show that the change took.
             PathGrid grid(4, 3);
             grid.findPath(engine::Vec2(30, 30), engine::Vec2(150, 150));
         },
         [] { return xLineCount == 0 && yLineCount == 0 && g_goalX == 0 && g_goalY == 0; }},
    };
    for (const ResetCase& c : cases) {
        // Built anew for each row and kept until both checks are done, so one row's stored values
        // do not reach the next.
        FreshSettings settings;
        c.change();
        EXPECT_FALSE(c.asAtStart()) << c.what << ": the change did not take";
        engine::resetEngine();
        EXPECT_TRUE(c.asAtStart()) << c.what;
    }
}

}  // namespace

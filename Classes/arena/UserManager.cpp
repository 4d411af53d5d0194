/*
 * Keeps a battle's participants in two parallel lists, one whose order is the ranking and one
 * sorted by id for binary search. createUser adds to both and the removal methods take from both,
 * so neither list may be changed alone. tick walks a held copy of the ranking list, drops the
 * users marked for removal, runs the rest and then numbers ranks from the list order that the last
 * sort left. The battle scene has to be set before createUser, which gives null without it, and
 * GetSoundVolume measures from a point which that scene supplies.
 */
#include "arena/UserManager.h"

#include <algorithm>

#include "arena/BattleSceneDelegate.h"
#include "data/UserData.h"
#include "data/WordData.h"
#include "engine/base/Log.h"
#include "engine/platform/ResettableInstance.h"
#include "engine/scene/Node.h"
#include "utils/InfoBarNode.h"
#include "world/MovingObject.h"

namespace {

// Beyond this distance from the player nothing is heard.
constexpr float kHearingRange = 1920.0f;

constexpr const char* kDefaultPlayerName = "Player";
constexpr const char* kNameList = "res/name.txt";

// The camps of level mode; the arena gives every tank a camp of its own instead.
constexpr uint64_t kLevelPlayerCamp = 0;
constexpr uint64_t kLevelEnemyCamp = 1;

// 1-based place of `user` in the list, or 0 when it is not there.
int placeOf(const engine::Vector<User*>& users, const User* user) {
    long index = users.getIndex(const_cast<User*>(user));
    return index < 0 ? 0 : static_cast<int>(index) + 1;
}

}  // namespace

// Built on first use. The result of init is ignored here, so a name list that cannot be read costs
// a log line and the manager is still handed out.
UserManager* UserManager::getInstance() {
    static engine::ResettableInstance<UserManager> instance([] {
        auto* manager = new UserManager();
        manager->init();
        return manager;
    });
    return instance.get();
}

UserManager::UserManager() : _wordData(std::make_unique<WordData>()) {
    resetFactories();
}

// An empty factory is a valid state: createUser then falls back to User::create. The constructor
// calls this while _gameBotFactory is still empty, so both seats start that way.
void UserManager::resetFactories() {
    _botFactory = _gameBotFactory;
    _playerFactory = nullptr;
}

void UserManager::setGameBotFactory(UserFactory factory) {
    _gameBotFactory = std::move(factory);
    _botFactory = _gameBotFactory;
}

// Defined here because the header only forward-declares WordData, and unique_ptr needs the full
// type to delete it.
UserManager::~UserManager() = default;

bool UserManager::init() {
    if (!_wordData->initData(kNameList)) {
        engine::log("UserManager: no bot names in %s", kNameList);
        return false;
    }
    return true;
}

// Dropping the users also raises _removals, so a tick that is under way when this is called skips
// the users it has not reached yet.
void UserManager::closeGame() {
    setBattleScene(nullptr);
    removeAllUser();
}

User* UserManager::createUser(MovingObject* tank, bool isBot) {
    BattleSceneDelegate* scene = getBattleScene();
    if (!scene || !tank) {
        return nullptr;
    }
    const bool levelMode = scene->getGameMode() == MODE_LEVEL;
    // The cap applies outside level mode only; with ten users listed, an eleventh call returns
    // null before the tank is touched.
    if (!levelMode && _users.size() >= kMaxArenaUsers) {
        return nullptr;
    }
    std::string name = UserData::getInstance()->getUserName();
    if (name.empty()) {
        name = kDefaultPlayerName;
    }
    User* user = nullptr;
    if (isBot) {
        user = _botFactory ? _botFactory() : User::create();
        name = _wordData->produceRandomWord();
        if (levelMode) {
            tank->setCamp(kLevelEnemyCamp);
        }
    } else {
        user = _playerFactory ? _playerFactory() : User::create();
        if (levelMode) {
            tank->setCamp(kLevelPlayerCamp);
        }
    }
    // A factory may hand back null. Leaving here keeps _nextUID unspent and both lists as they
    // were.
    if (!user) {
        return nullptr;
    }
    // Id and name are set first because createFixUser copies them to the tank and its info bar.
    user->setUID(_nextUID);
    user->setName(name);
    _users.pushBack(user);
    // Appending keeps this list sorted without a sort, since ids are handed out in rising order:
    // 1000, 1001, 1002. The binary search in findUID relies on it.
    _byUID.push_back(user);
    createFixUser(tank, user);
    ++_nextUID;
    return user;
}

// Links both ways: the user points at the tank, while the tank carries just the user's id. On a
// respawn the id and name stay the same, so look-ups by id still find the same user.
void UserManager::createFixUser(MovingObject* tank, User* user) {
    if (!tank || !user) {
        return;
    }
    user->setMovingObject(tank);
    tank->setUserID(user->getUID());
    if (InfoBarNode* bar = tank->getInfoBar()) {
        bar->setName(user->getName());
    }
}

void UserManager::removeUser(User* user) {
    ++_removals;
    // forgetUID reads the id through the pointer, so it has to run before the list lets go of the
    // user.
    forgetUID(user);
    _users.eraseObject(user);
}

engine::Vector<User*>::iterator UserManager::removeUser(engine::Vector<User*>::iterator position) {
    ++_removals;
    forgetUID(*position);
    return _users.erase(position);
}

void UserManager::removeAllUser() {
    ++_removals;
    _byUID.clear();
    _users.clear();
}

// Finds the first id not below `uid`, then checks for equality. With 1000, 1001 and 1003 listed, a
// search for 1002 stops at 1003 and yields the end.
std::vector<User*>::const_iterator UserManager::findUID(unsigned uid) const {
    auto found =
        std::lower_bound(_byUID.begin(), _byUID.end(), uid,
                         [](const User* user, unsigned id) { return user->getUID() < id; });
    return found != _byUID.end() && (*found)->getUID() == uid ? found : _byUID.end();
}

void UserManager::forgetUID(const User* user) {
    if (!user) {
        return;
    }
    auto found = findUID(user->getUID());
    // The pointer is compared as well as the id, so a user who is not the registered one cannot
    // push out the entry that holds the same id.
    if (found != _byUID.end() && *found == user) {
        _byUID.erase(found);
    }
}

User* UserManager::getUserByUID(unsigned uid) const {
    auto found = findUID(uid);
    if (found != _byUID.end()) {
        return *found;
    }
    engine::log("UserManager: no participant with id %u", uid);
    return nullptr;
}

User* UserManager::getEnemy(const User* user) const {
    const MovingObject* own = user ? user->getMovingObject() : nullptr;
    if (!own) {
        return nullptr;
    }
    User* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (User* other : _users) {
        const MovingObject* tank = other->getMovingObject();
        if (other == user || !tank || !tank->getIsValid() || tank->checkCamp(own)) {
            continue;
        }
        // Squared distances order the same way as real ones and save the root. The comparison
        // below is strict, so of two equally near tanks the one earlier in the list wins.
        const float distance = tank->getPosition().distanceSquared(own->getPosition());
        if (!nearest || distance < nearestDistance) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    return nearest;
}

User* UserManager::getDeathsUser(const User* user) const {
    for (User* other : _users) {
        if (other != user && !other->getMovingObject()) {
            return other;
        }
    }
    return nullptr;
}

User* UserManager::getValidUser() const {
    for (User* user : _users) {
        const MovingObject* tank = user->getMovingObject();
        if (tank && tank->getIsValid()) {
            return user;
        }
    }
    return nullptr;
}

// Stable, so users with equal KDA keep their relative order and do not swap ranks from one sort to
// the next.
void UserManager::sortUserLists() {
    _users.stableSort(sortByKDA);
}

bool UserManager::sortByKDA(const User* a, const User* b) {
    return a->getKDA() > b->getKDA();
}

// Ascending, unlike the other two orders, so that fewer deaths give the better place.
bool UserManager::sortByDeaths(const User* a, const User* b) {
    return a->getDeaths() < b->getDeaths();
}

bool UserManager::sortByKills(const User* a, const User* b) {
    return a->getKills() > b->getKills();
}

bool UserManager::tick(float dt) {
    // A controller may book a kill while it runs, and booking re-sorts the list. Walk the list
    // as it stood when the tick began, so that a re-sort neither skips anyone nor runs anyone
    // twice; the ranks then follow the order as last sorted.
    for (User* user : _users) {
        _ticking.emplace_back(user);
    }
    bool removed = false;
    // Until someone else leaves the list, everyone held is still in it: the search is needed
    // only after a removal the walk did not make itself.
    uint64_t ownRemovals = _removals;
    for (const engine::Retained<User>& held : _ticking) {
        User* user = held.get();
        // A controller may have removed someone during the walk. From then on the counters differ,
        // and each remaining user is looked up in the live list before it is run.
        if (_removals != ownRemovals && !_users.contains(user)) {
            continue;
        }
        if (user->getNeedRemove()) {
            removeUser(user);
            ++ownRemovals;  // this user is not met again
            removed = true;
            continue;
        }
        user->tick(dt);
    }
    // Numbered after the walk and from the live list, so a user added during the tick gets a rank
    // now but is first ticked next time.
    int rank = 1;
    for (User* user : _users) {
        user->setRank(rank++);
    }
    _ticking.clear();
    return removed;
}

void UserManager::calUserRank(const User* user, int& killsRank, int& deathsRank, int& rank) {
    if (placeOf(_users, user) == 0) {
        return;
    }
    // Taken from the last tick's numbering, before the two sorts below reorder the list.
    rank = user->getRank();
    _users.stableSort(sortByDeaths);
    deathsRank = placeOf(_users, user);
    // Sorting by kills after deaths makes fewer deaths break a tie: of two users with 3 kills
    // each, the one with 1 death lands ahead of the one with 2.
    _users.stableSort(sortByKills);
    killsRank = placeOf(_users, user);
}

float UserManager::GetSoundVolume(const engine::Vec2& position) {
    const BattleSceneDelegate* scene = getInstance()->getBattleScene();
    if (!scene) {
        return 0.0f;
    }
    const float distance = position.distanceSquared(scene->getRaderPoint());
    const float range = kHearingRange * kHearingRange;
    // Falls with the square of the distance: at 960 units the volume is 1 - 0.25 = 0.75, not one
    // half.
    return distance <= range ? 1.0f - distance / range : 0.0f;
}

float UserManager::GetSoundVolume(const engine::Node* node) {
    return node ? GetSoundVolume(node->getPosition()) : 0.0f;
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "arena/User.h"
#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"

namespace engine {
class Node;
}
class BattleSceneDelegate;
class MovingObject;
class WordData;

// The participants of the running battle, in ranking order. Ids are unique for the whole run
// of the game. Also where sounds learn how far they are from the player.
class UserManager {
public:
    // Makes the record of a new participant: an autoreleased User, whose `tick` drives the tank
    // of a computer participant. Without one, a participant gets a plain record that never moves
    // by itself.
    using UserFactory = std::function<User*()>;

    // The arena's player and nine computer tanks.
    static constexpr size_t kMaxArenaUsers = 10;
    static constexpr unsigned kFirstUID = 1000;

    static UserManager* getInstance();
    virtual ~UserManager();

    // Loads the computer participants' names.
    bool init();

    virtual BattleSceneDelegate* getBattleScene() const { return _battleScene; }
    virtual void setBattleScene(BattleSceneDelegate* scene) { _battleScene = scene; }
    // Forgets the battle and everyone in it; ids keep counting.
    void closeGame();

    // Computer participants get the game's controller unless another factory is handed in.
    void setBotFactory(UserFactory factory) { _botFactory = std::move(factory); }
    // The game's controller, installed from above at start-up (the registry knows no AI); until
    // then computer participants get plain records. Also becomes the current one.
    void setGameBotFactory(UserFactory factory);
    // The player's seat gets a plain record, which the player's controls drive, unless a factory
    // is handed in (a battle run without a player seats a controller there).
    void setPlayerFactory(UserFactory factory) { _playerFactory = std::move(factory); }
    // Back to the game's own records for both.
    void resetFactories();

    // A new participant for the tank, named after the player or, for a computer tank, after a
    // random name. Null without a battle scene or when the arena is full.
    User* createUser(MovingObject* tank, bool isBot);
    // Gives an existing participant a new tank (a respawn).
    void createFixUser(MovingObject* tank, User* user);
    void removeUser(User* user);
    engine::Vector<User*>::iterator removeUser(engine::Vector<User*>::iterator position);
    void removeAllUser();

    const engine::Vector<User*>& getUsers() const { return _users; }
    User* getUserByUID(unsigned uid) const;
    // The nearest participant with a live tank of another camp, or null.
    User* getEnemy(const User* user) const;
    // The first other participant waiting for a tank, or null.
    User* getDeathsUser(const User* user) const;
    // The first participant whose tank is alive, or null.
    User* getValidUser() const;

    void sortUserLists();
    static bool sortByKDA(const User* a, const User* b);
    static bool sortByDeaths(const User* a, const User* b);
    static bool sortByKills(const User* a, const User* b);

    // Drops the participants marked for removal, ticks the others once each and numbers their
    // ranks in list order. Whether anyone was removed.
    bool tick(float dt);
    // The user's live rank and its places by deaths and by kills; leaves the list sorted by
    // kills. Nothing changes for a user who is not registered.
    void calUserRank(const User* user, int& killsRank, int& deathsRank, int& rank);

    // How loud a sound at this place is for the player: 1 at the player, falling to 0 at 1920
    // units and beyond; 0 without a battle.
    static float GetSoundVolume(const engine::Vec2& position);
    static float GetSoundVolume(const engine::Node* node);

private:
    UserManager();

    // The participant with this id in _byUID, or its end.
    std::vector<User*>::const_iterator findUID(unsigned uid) const;
    void forgetUID(const User* user);

    // An observer, not an owner: the Director holds the scene, which sets this in its init and
    // clears it (closeGame, or its destructor) before it goes.
    BattleSceneDelegate* _battleScene = nullptr;
    engine::Vector<User*> _users;
    // The same participants in the order of their ids, which only grow, for look-ups by id.
    std::vector<User*> _byUID;
    std::unique_ptr<WordData> _wordData;
    unsigned _nextUID = kFirstUID;
    // Counts every removal from the list, so that a tick knows when it must check membership.
    uint64_t _removals = 0;
    UserFactory _gameBotFactory;
    UserFactory _botFactory;
    UserFactory _playerFactory;
    // The participants of the running tick, held while they run.
    std::vector<engine::Retained<User>> _ticking;
};

#include "sim/InvariantWatch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "arena/BattleLayer.h"
#include "arena/BattleSceneDelegate.h"
#include "arena/UserManager.h"
#include "data/TableRecords.h"
#include "data/UserData.h"
#include "level/LevelLayer.h"
#include "level/StageRating.h"
#include "sim/SimBattleLayer.h"
#include "world/BoxObject.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"
#include "world/TileMap.h"

namespace {

constexpr double kFramesPerSecond = 60.0;

const char* const kPlace = "inside the battlefield";
const char* const kLife = "life";
const char* const kListed = "only live objects listed";
const char* const kKills = "kills and deaths";
const char* const kParticipants = "participant count";
const char* const kPickups = "pickup counts";
const char* const kRegistry = "registry and world";
const char* const kRating = "stage rating";
const char* const kClearOfWalls = "tanks clear of walls";
const char* const kNeverStuck = "no bot stuck";

bool isArena(const BattleLayer& layer) {
    return layer.getBattleScene()->getGameMode() != MODE_LEVEL;
}

// A bullet is named by its ammunition, whose flights differ.
std::string kindOf(const MovingObject& object, const char* what) {
    static const char* const kAmmunition[kBulletTypeCount] = {"ordinary", "explosive", "double",
                                                              "laser"};
    if (object.getMOType() != MO_BULLET) {
        return what;
    }
    const EBulletType type = static_cast<const Bullet&>(object).getBulletType();
    return fmt::format("{} {}", kAmmunition[type], what);
}

std::string nameOf(const User* user) {
    return fmt::format("{} ({})", user->getName(), user->getUID());
}

}  // namespace

void InvariantWatch::begin(const BattleLayer& layer) {
    _frame = 0;
    _ended = false;
    _failures.clear();
    _stays = BattleRecorder();
    _level = dynamic_cast<const LevelLayer*>(&layer);
    _arena = dynamic_cast<const SimBattleLayer*>(&layer);
    _field = layer.getTileMap()->getMapSize();
    _everyone.clear();
    _destroyed = 0;
    _firstUsers = UserManager::getInstance()->getUsers().size();
    remember(layer);
}

bool InvariantWatch::afterFrame(const BattleLayer& layer, long frame) {
    _frame = frame;
    checkObjects(layer);
    const Departures gone = departures(layer);
    _destroyed += gone.tanks;
    checkPickups(layer, gone.drops);
    checkParticipants(layer);
    checkRegistry(layer);
    checkStatus(layer);
    checkStays(layer);
    if (isArena(layer)) {
        checkKills(_destroyed);
    }
    remember(layer);
    if (!_ended && _frameLimit > 0 && frame > _frameLimit) {
        fail(kTimeLimit, fmt::format("still running after {:.2f} s",
                                     static_cast<double>(frame) / kFramesPerSecond));
        return false;
    }
    return true;
}

void InvariantWatch::end(const BattleLayer& /*layer*/) {
    _ended = true;
    if (_level && _level->getGameStatus() == BattleLayer::kStatusPlayerDown) {
        checkRating(*_level);
    }
}

void InvariantWatch::fail(const char* rule, const std::string& detail) {
    for (InvariantFailure& failure : _failures) {
        if (failure.rule == rule) {
            failure.frames += failure.lastFrame == _frame ? 0 : 1;
            failure.lastFrame = _frame;
            return;
        }
    }
    _failures.push_back({rule, detail, _frame, 1, _frame});
}

void InvariantWatch::checkObjects(const BattleLayer& layer) {
    _listed.clear();
    checkList(layer.getTanks(), "tank", true, 1);
    checkClearOfWalls(layer);
    checkList(layer.getBullets(), "bullet", true, 0);
    checkList(layer.getPowerObjects(), "experience pickup", false, 0);
    checkList(layer.getMedikitObjects(), "health pack", false, 0);
    checkList(layer.getBulletBoxObjects(), "ammunition crate", false, 0);
    if (_level) {
        checkList(_level->getBoxes(), "coin crate", false, 0);
    }
    checkUnlisted(layer);
}

// A tank whose centre is inside a wall has every way out blocked.
void InvariantWatch::checkClearOfWalls(const BattleLayer& layer) {
    for (const Tank* tank : layer.getTanks()) {
        const engine::Vec2 at = tank->getPosition();
        if (tank->getIsValid() && layer.getTileMap()->blocksAt(at)) {
            fail(kClearOfWalls,
                 fmt::format("a tank with its centre at ({:.1f}, {:.1f}) inside a wall", at.x,
                             at.y));
        }
    }
}

// The controller must get a tank it orders to move somewhere, whatever holds it.
void InvariantWatch::checkStays(const BattleLayer& layer) {
    _stays.sample(layer);
    const BattleRecorder::Stuck stay = _stays.getLongestOpen();
    if (stay.frames > BattleRecorder::kStuckStayFrames) {
        fail(kNeverStuck, fmt::format("{} ordered to move stayed {:.1f} s at ({:.0f}, {:.0f}), {}",
                                      stay.name, stay.frames / kFramesPerSecond, stay.where.x,
                                      stay.where.y, BattleRecorder::causeName(stay.cause)));
    }
}

// What is destroyed either leaves the map or stays on it as a wreck, never valid.
void InvariantWatch::checkUnlisted(const BattleLayer& layer) {
    for (const engine::Node* child : layer.getTileMap()->getWorldNode()->getChildren()) {
        const auto* object = dynamic_cast<const MovingObject*>(child);
        if (object && object->getIsValid() &&
            std::find(_listed.begin(), _listed.end(), object) == _listed.end()) {
            fail(kListed, fmt::format("a live {} at ({:.1f}, {:.1f}) on the map in no list",
                                      kindOf(*object, "object"), object->getPosition().x,
                                      object->getPosition().y));
        }
    }
}

// A pickup or a crate is not valid while it appears; a tank or a bullet only ever stops being
// valid when it is destroyed. An object lies in a list of its kind once at the most.
template <class Objects>
void InvariantWatch::checkList(const Objects& objects, const char* what, bool mustBeValid,
                               int minLife) {
    for (const MovingObject* object : objects) {
        if (std::find(_listed.begin(), _listed.end(), object) != _listed.end()) {
            fail(kListed, fmt::format("a {} listed twice", what));
            continue;
        }
        _listed.push_back(object);
        if (!object->getParent() || (mustBeValid && !object->getIsValid())) {
            fail(kListed, fmt::format("a destroyed {} at ({:.1f}, {:.1f}) still listed", what,
                                      object->getPosition().x, object->getPosition().y));
            continue;
        }
        checkPlace(*object, what);
        const int maxLife = std::max(object->getMaxLife(), 1);
        if (object->getLife() < minLife || object->getLife() > maxLife) {
            fail(kLife, fmt::format("a {} with life {} of {}", what, object->getLife(), maxLife));
        }
    }
}

// The map never stops a laser, so one fired at the edge flies on past it for the rest of its
// reach (twice its record's range), breaking nothing out there. A double shot fired near the
// edge puts its outer bullet up to its offset beyond it, for the frame before the edge takes it;
// fired at a slant (a tank still turning) that offset is larger than the spacing.
float InvariantWatch::allowedBeyondEdge(const MovingObject& object) {
    if (object.getMOType() != MO_BULLET) {
        return 0.0f;
    }
    const auto& bullet = static_cast<const Bullet&>(object);
    switch (bullet.getBulletType()) {
        case BULLET_LASER:
            return 2.0f * static_cast<float>(bullet.getProperty()->bulletRadius);
        case BULLET_DOUBLE: {
            const engine::Vec2 offset =
                BattleLayer::doubleShotOffset(bullet.getObjLevel(), bullet.getRotation());
            return std::max(std::fabs(offset.x), std::fabs(offset.y));
        }
        default:
            return 0.0f;
    }
}

void InvariantWatch::checkPlace(const MovingObject& object, const char* what) {
    const engine::Vec2 at = object.getPosition();
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
        fail(kPlace, fmt::format("a {} at ({}, {})", kindOf(object, what), at.x, at.y));
        return;
    }
    const float beyond = allowedBeyondEdge(object);
    if (at.x < -beyond || at.y < -beyond || at.x > _field.width + beyond ||
        at.y > _field.height + beyond) {
        fail(kPlace, fmt::format("a {} at ({:.1f}, {:.1f}) outside the {:.0f} x {:.0f} field",
                                 kindOf(object, what), at.x, at.y, _field.width, _field.height));
    }
}

InvariantWatch::Departures InvariantWatch::departures(const BattleLayer& layer) const {
    Departures gone;
    const BattleLayer::Tanks& now = layer.getTanks();
    for (const Tank* tank : _lastTanks) {
        if (std::find(now.begin(), now.end(), tank) == now.end()) {
            ++gone.tanks;
            gone.drops += tank->getOutPowerNum();
        }
    }
    return gone;
}

// The arena tops its pickups up to their counts, one experience pickup a frame, and a tank
// that dies drops experience on top; level mode has only the drops. Coin crates only go.
void InvariantWatch::checkPickups(const BattleLayer& layer, int drops) {
    const bool arena = isArena(layer);
    const size_t powerCap = arena ? BattleLayer::kPowerObjectCount : 0;
    const size_t medikitCap = arena ? BattleLayer::kMedikitObjectCount : 0;
    const size_t crateCap = arena ? BattleLayer::kBulletBoxObjectCount : 0;
    const size_t power = layer.getPowerObjects().size();
    const size_t powerBound = std::max(_lastPower, powerCap) + static_cast<size_t>(drops);
    if (power > powerBound) {
        fail(kPickups, fmt::format("{} experience pickups after {}, with {} dropped", power,
                                   _lastPower, drops));
    }
    if (layer.getMedikitObjects().size() > medikitCap) {
        fail(kPickups, fmt::format("{} health packs", layer.getMedikitObjects().size()));
    }
    if (layer.getBulletBoxObjects().size() > crateCap) {
        fail(kPickups, fmt::format("{} ammunition crates", layer.getBulletBoxObjects().size()));
    }
    if (_level && _level->getBoxes().size() > _lastBoxes) {
        fail(kPickups,
             fmt::format("{} coin crates after {}", _level->getBoxes().size(), _lastBoxes));
    }
}

// Ten in the arena; a stage only loses the enemies it began with.
void InvariantWatch::checkParticipants(const BattleLayer& layer) {
    const size_t users = UserManager::getInstance()->getUsers().size();
    const size_t cap = isArena(layer) ? UserManager::kMaxArenaUsers : _firstUsers;
    if (users > cap) {
        fail(kParticipants, fmt::format("{} participants, at most {}", users, cap));
    }
}

// Each participant's tank is one of the world's live tanks and carries its id; each of the
// world's tanks belongs to exactly one participant. A participant marked for removal waits
// without a tank.
void InvariantWatch::checkRegistry(const BattleLayer& layer) {
    const auto& users = UserManager::getInstance()->getUsers();
    const BattleLayer::Tanks& tanks = layer.getTanks();
    for (User* user : users) {
        if (!_everyone.contains(user)) {
            _everyone.pushBack(user);
        }
        const MovingObject* tank = user->getMovingObject();
        if (!tank) {
            continue;
        }
        if (std::find(tanks.begin(), tanks.end(), tank) == tanks.end()) {
            fail(kRegistry, fmt::format("the tank of {} is not among the world's tanks{}",
                                        nameOf(user), user->getNeedRemove() ? ", removed" : ""));
        } else if (tank->getUserID() != user->getUID()) {
            fail(kRegistry,
                 fmt::format("the tank of {} carries the id {}", nameOf(user), tank->getUserID()));
        }
    }
    for (const Tank* tank : tanks) {
        const auto owners = std::count_if(users.begin(), users.end(), [tank](const User* user) {
            return user->getMovingObject() == tank;
        });
        if (owners != 1) {
            fail(kRegistry, fmt::format("the tank at ({:.1f}, {:.1f}) has {} participants",
                                        tank->getPosition().x, tank->getPosition().y, owners));
        }
    }
    if (layer.getPlayer() && !users.contains(layer.getPlayer())) {
        fail(kRegistry, "the player's record has left the registry");
    }
}

// Commands are taken only while the player has a tank; in the arena, the player is down only
// without one (a stage, once won, ends with the player's tank still there).
void InvariantWatch::checkStatus(const BattleLayer& layer) {
    const bool playerTank = layer.getPlayer() && layer.getPlayerTank();
    const int status = layer.getGameStatus();
    if (status == BattleLayer::kStatusRunning && !playerTank) {
        fail(kRegistry, "the battle runs on without the player's tank");
    }
    if (isArena(layer) && status == BattleLayer::kStatusPlayerDown && playerTank) {
        fail(kRegistry, "the player is down but still has a tank");
    }
}

// Every death booked is a tank destroyed and someone's kill; the kill goes unbooked only when
// the shot lands after the elimination rule took its shooter out of the registry.
void InvariantWatch::checkKills(int destroyed) {
    int kills = 0;
    int deaths = 0;
    for (const User* user : _everyone) {
        kills += user->getKills();
        deaths += user->getDeaths();
    }
    int unbooked = 0;
    if (_arena) {
        for (const SimBattleLayer::Kill& kill : _arena->getKills()) {
            unbooked += kill.killerBooked ? 0 : 1;
        }
    }
    if (deaths != destroyed) {
        fail(kKills, fmt::format("{} deaths booked for {} tanks destroyed", deaths, destroyed));
    }
    if (kills + unbooked != deaths) {
        fail(kKills, fmt::format("{} kills booked ({} by shooters gone) for {} deaths", kills,
                                 unbooked, deaths));
    }
}

// What the stage's result shows: each rating within what a perfect play of the stage earns.
void InvariantWatch::checkRating(const LevelLayer& level) {
    const ResultData& result = UserData::getInstance()->getBattleResult();
    StagePlay perfect;
    perfect.stage = UserData::getInstance()->getCurLevel();
    perfect.enemyScoreTotal = level.getEnemyScoreTotal();
    perfect.killScore = perfect.enemyScoreTotal;
    perfect.shotsFired = perfect.hits = 1;
    perfect.life = perfect.baseLife = 1;
    const StageRating best = StageRating::rate(perfect);
    if (result.accuracyScore < 0 || result.accuracyScore > best.accuracyScore ||
        result.healthScore < 0 || result.healthScore > best.healthScore ||
        result.levelScore > best.total) {
        fail(kRating, fmt::format("accuracy {} of {} ({} hits for {} shots), health {} of {}, "
                                  "score {} of {}",
                                  result.accuracyScore, best.accuracyScore, level.getHits(),
                                  level.getShotsFired(), result.healthScore, best.healthScore,
                                  result.levelScore, best.total));
    }
}

void InvariantWatch::remember(const BattleLayer& layer) {
    _lastTanks.clear();
    for (Tank* tank : layer.getTanks()) {
        _lastTanks.pushBack(tank);
    }
    _lastPower = layer.getPowerObjects().size();
    _lastBoxes = _level ? _level->getBoxes().size() : 0;
}

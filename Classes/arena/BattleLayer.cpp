/*
 * Runs the field of a battle: puts tanks, bullets and pickups on the map, moves the camera,
 * settles what a tank or bullet meets on its step, and books kills and the final result. Objects
 * stand in a list and in a contact grid, and the two must change together. init builds the map and
 * sizes the grids, gameStart fills the field, and tick drives camera, pickups and newcomers. Steps
 * enter through moveCollisionByTank and moveCollisionByBullet, and a deadly one leads to updateKDA
 * and then destroyTank. The player's record can be without a tank, so getPlayerTank may return
 * null.
 */
#include "arena/BattleLayer.h"

#include <algorithm>
#include <cmath>

#include "app/SimpleAudio.h"
#include "arena/BattleSceneDelegate.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "utils/ActionUtil.h"
#include "utils/InfoBarNode.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/CollideUtil.h"
#include "world/Heading.h"
#include "world/PickupObject.h"
#include "world/TileMap.h"

namespace {

// The camera may show this much beyond each edge of the map.
constexpr float kCameraOverscan = 400.0f;
// The camera aims to hold its target at half this size, (960, 720), and its lower limits are
// worked out from the full size.
constexpr float kDesignWidth = 1920.0f;
constexpr float kDesignHeight = 1440.0f;
// Each frame the camera covers this share of the way to its target.
constexpr float kCameraFollow = 0.15f;
// Each pickup kind has its own clock of this length. Power and medikits gain at most one per
// round, while bullet boxes are filled up in one go.
constexpr float kTopUpInterval = 0.1f;
// Pickups pop out up to this far, and land this far inside the map's edges.
constexpr int kPopOutReach = 60;
constexpr float kPopOutMargin = 30.0f;
constexpr float kPopOutSeconds = 0.3f;
// Goes to the player's tank at the start of the game; bots and revived tanks get kSpawnProtection
// instead.
constexpr float kPlayerFirstProtection = 4.0f;
constexpr float kSpawnProtection = 2.0f;
// Measured from centre to centre, without the radii of the two objects.
constexpr float kBulletSearchRange = 200.0f;
// Effects grow this much per level above the first.
constexpr float kEffectScalePerLevel = 0.05f;
constexpr float kMuzzleOffset = 10.0f;
// Below this a direction component counts as none when spacing a double shot.
constexpr float kAxisEpsilon = 0.0001f;
constexpr int kBotSkinCount = 7;
// About a tank's size.
constexpr float kTankCellSize = 128.0f;
// A push apart moves in parts no longer than this.
constexpr float kPushPart = TileMap::kTileSize / 2.0f;

// Level 1 gives 1.0 and level 5 gives 1 + 4 * 0.05 = 1.2.
float effectScale(int level) {
    return 1.0f + static_cast<float>(level - 1) * kEffectScalePerLevel;
}

// A volume of zero or less skips the call altogether, so a sound out of hearing is not started at
// all.
void playAt(E_AUDIO_EFFECT_TYPE sound, const engine::Node* node) {
    const float volume = UserManager::GetSoundVolume(node);
    if (volume > 0.0f) {
        SimpleAudio::getInstance()->playAudioEffectByType(sound, volume, false);
    }
}

// Rams, direct hits, blasts and bullets meeting in flight all ask this before they do harm, so a
// change here changes each of them.
bool hostile(const MovingObject* a, const MovingObject* b) {
    return !a->checkCamp(b);
}

// Runs the pickups' clocks and removes the first one found spent; the walk ends there, so the
// rest wait for the next frame.
template <class Pickups, class Layer>
void expireOne(Pickups& pickups, float dt, Layer* layer,
               typename Pickups::iterator (Layer::*destroy)(typename Pickups::iterator)) {
    for (auto it = pickups.begin(); it != pickups.end(); ++it) {
        (*it)->tick(dt);
        // A pickup that is not valid at the moment is passed over even when its life has run out;
        // it is looked at again next frame.
        if ((*it)->getIsValid() && (*it)->getLife() < 1) {
            (layer->*destroy)(it);
            // The removal erased `it` from the list, so the loop must not step it on.
            return;
        }
    }
}

// Counts a top-up clock down; true (and wound up again) when it has run out.
bool topUpDue(float& timer, float dt) {
    // The clock is wound to the full interval and does not carry the overshoot: a frame of 0.25 s
    // makes one round due, not two.
    timer -= dt;
    if (timer >= 0.0f) {
        return false;
    }
    timer = kTopUpInterval;
    return true;
}

// Takes a pickup out of its list and off the map, kept to come again.
template <class Pickups, class Pickup>
typename Pickups::iterator takeOut(Pickups& pickups, ContactGrid<PickupObject>& grid,
                                   typename Pickups::iterator position,
                                   SpentObjects<Pickup>& spent) {
    // Read before the erase below, which makes `position` invalid.
    Pickup* pickup = *position;
    grid.remove(pickup);
    auto next = pickups.erase(position);
    // The map held the last reference; kept from here on, used again once this frame is over.
    pickup->retain();
    pickup->autorelease();
    pickup->destroy();
    spent.keep(pickup);
    return next;
}

// The square a round object's shape lies in, centred on `at`.
engine::Rect squareAround(const engine::Vec2& at, float radius) {
    return engine::Rect(at.x - radius, at.y - radius, 2.0f * radius, 2.0f * radius);
}
// Takes the object's place and radius as they are now, so a grid entry made from it is stale as
// soon as either changes.
engine::Rect squareAround(const MovingObject* object) {
    return squareAround(object->getPosition(), object->getCollisionR());
}

// A spent pickup of the kind made new again, or a new one; null when neither can be made.
template <class Pickup>
Pickup* newPickup(SpentObjects<Pickup>& spent, WorldOwner* owner) {
    return spent.take([owner] { return Pickup::create(owner); },
                      [](Pickup* pickup) { return pickup->initAgain(); });
}

// Compares squares to save a root, and exact contact counts: radii 40 and 20 reach 60, so a
// squared distance of 3600 still touches. The tank's place comes from `at`, not from the tank.
bool touches(const MovingObject* tank, const engine::Vec2& at, const PickupObject* pickup) {
    const float reach = pickup->getCollisionR() + tank->getCollisionR();
    return pickup->getPosition().distanceSquared(at) <= reach * reach;
}

// The first pickup of the grid after `after` (by list order) that the tank at `at` touches and
// `wanted` accepts, or null. Searched afresh after each pickup eaten: eating may change the
// tank's size.
template <class Wanted>
const ContactGrid<PickupObject>::Entry* nextTouched(ContactGrid<PickupObject>& grid,
                                                    const MovingObject* tank,
                                                    const engine::Vec2& at, const uint64_t* after,
                                                    Wanted wanted) {
    // The grid's answer is only a rough choice by squares; touches then decides by the circles.
    for (const auto& entry : grid.near(squareAround(at, tank->getCollisionR()))) {
        if ((after && entry.serial <= *after) || !touches(tank, at, entry.object) ||
            !entry.object->getIsValid() || !wanted(entry.object)) {
            continue;
        }
        return &entry;
    }
    return nullptr;
}

// Eats, in list order, every pickup of `pickups` the tank at `at` touches and `wanted` accepts.
template <class Pickups, class Wanted, class Eat>
void eatTouched(Pickups& pickups, ContactGrid<PickupObject>& grid, const MovingObject* tank,
                const engine::Vec2& at, Wanted wanted, Eat eat) {
    // Works by serial and not by iterator, since eating erases from list and grid. With touched
    // serials 3, 7 and 9 the rounds return 3, 7, 9 and then null. A pickup with a lower serial
    // that comes into reach only because the tank grew waits for its next move.
    uint64_t eaten = 0;
    const uint64_t* after = nullptr;
    while (const auto* entry = nextTouched(grid, tank, at, after, wanted)) {
        // Serial and object are taken out of the entry before `eat` runs, because `eat` removes
        // that entry from the grid.
        eaten = entry->serial;
        after = &eaten;
        using Pickup = typename Pickups::value_type;
        // The grid knows only the base type. The cast holds because each grid is filled with one
        // kind of pickup and is passed together with the list of that kind.
        auto* pickup = static_cast<Pickup>(entry->object);
        // The pickup must be in the list, or `eat` would be handed end() and erase it. Filling and
        // emptying list and grid together guarantees that.
        eat(std::find(pickups.begin(), pickups.end(), pickup));
    }
}

}  // namespace

BattleLayer* BattleLayer::create(BattleSceneDelegate* scene) {
    auto* layer = new BattleLayer(scene);
    return engine::autoreleased(layer, layer->init());
}

BattleLayer::BattleLayer(BattleSceneDelegate* scene) : _battleScene(scene) {}

bool BattleLayer::init() {
    // The scene is checked here because getGameMode, called just below and later on, uses it
    // without a test.
    if (!BaseLayer::init() || !_battleScene) {
        return false;
    }
    _gameStatus = kStatusCreated;
    _tileMap = TileMap::create(getGameMode());
    if (!_tileMap) {
        return false;
    }
    _tileMap->setOwner(this);
    addChild(_tileMap);
    // The grids take their size from the map, so they can be set up only once it exists and before
    // anything is spawned.
    for (auto* grid : {&_powerGrid, &_medikitGrid, &_bulletBoxGrid}) {
        grid->reset(_tileMap->getMapSize());
    }
    _tankGrid.reset(_tileMap->getMapSize(), kTankCellSize);
    _bulletGrid.reset(_tileMap->getMapSize());
    // Children with equal z order are drawn in the order they were added: effects lie over the
    // map, and the info bars over both.
    _effectLayer = engine::Node::create();
    addChild(_effectLayer);
    _infoBarLayer = engine::Node::create();
    addChild(_infoBarLayer);

    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size map = _tileMap->getMapSize();
    const engine::Vec2 overscan(kCameraOverscan, kCameraOverscan);
    _cameraMax = origin + overscan;
    // The layer moves opposite to the view, so the far edge gives the lower limit. With a map 4000
    // wide and an origin of 0, x runs from 1920 - 4000 - 400 = -2480 up to 400.
    _cameraMin =
        engine::Vec2(kDesignWidth - map.width, kDesignHeight - map.height) - origin - overscan;
    return true;
}

EGameMode BattleLayer::getGameMode() const {
    return _battleScene->getGameMode();
}

float BattleLayer::getSoundVolume(const engine::Vec2& position) const {
    return UserManager::GetSoundVolume(position);
}

// Null before the start, while the player is dead and after the record is gone. destroyTank clears
// the record's object, so no dead tank is handed out here.
Tank* BattleLayer::getPlayerTank() const {
    return _player ? static_cast<Tank*>(_player->getMovingObject()) : nullptr;
}

// Accepts a null tank and a tank without a bar, so callers can pass on getPlayerTank's answer
// unchecked.
void BattleLayer::showAsPlayer(Tank* tank) {
    if (InfoBarNode* bar = tank ? tank->getInfoBar() : nullptr) {
        bar->setCampColor(engine::Color3B::white());
    }
}

// While the player has no tank this is false, so a shot that lands after the player's death does
// not add to the hits.
bool BattleLayer::isPlayerCamp(uint64_t camp) const {
    const Tank* tank = getPlayerTank();
    return tank && camp == tank->getCamp();
}

void BattleLayer::gameStart() {
    SimpleAudio::getInstance()->playAudioBackgroundByType(AUDIO_GAME_START, 1.0f, false);
    _gameStatus = kStatusRunning;
    // Null when the tank or the record could not be made; the battle then goes on with bots alone.
    _player = spawnTankUser(false, nullptr, kPlayerFirstProtection);
    if (_player) {
        showAsPlayer(getPlayerTank());
        // Loads the saved stock into the player's record, which spawnBullet draws from. The loop
        // relies on the bullet types being numbered without gaps from BULLET_ORDINARY.
        for (int type = BULLET_ORDINARY; type < kBulletTypeCount; ++type) {
            const auto kind = static_cast<EBulletType>(type);
            _player->setOwnerBulletCount(kind, UserData::getInstance()->getBulletCount(kind));
        }
    }
    // Starts at 1 because the player's tank takes the first of the kArenaTankCount places.
    for (int i = 1; i < kArenaTankCount; ++i) {
        spawnTankUser(true, nullptr, kSpawnProtection);
    }
    for (size_t i = 0; i < kPowerObjectCount; ++i) {
        spawnPowerObjects(1, _tileMap->getRandomValidPosition());
    }
    for (size_t i = 0; i < kMedikitObjectCount; ++i) {
        spawnMedikitObjects(_tileMap->getRandomValidPosition());
    }
    for (size_t i = 0; i < kBulletBoxObjectCount; ++i) {
        spawnBulletBoxObjects(_tileMap->getRandomValidPosition());
    }
    _battleScene->updateRankUI();
}

// Returns 1 when the tank carried out the command, and 0 when it refused, has been destroyed or
// the game is not running.
int BattleLayer::doCommand(EHandleCmd cmd, const engine::Vec2& dir, float dt) {
    Tank* tank = getPlayerTank();
    if (_gameStatus != kStatusRunning || !tank) {
        return 0;
    }
    return tank->doCommand(cmd, dir, dt) ? 1 : 0;
}

void BattleLayer::tick(float dt) {
    tickCamera(dt);
    tickPowerObject(dt);
    tickMedikitObject(dt);
    tickBulletBoxObject(dt);
    _tileMap->tick(dt);
    UserManager* users = UserManager::getInstance();
    bool listChanged = users->tick(dt);

    _spawnTimer += dt;
    if (_spawnTimer > _spawnInterval) {
        _spawnTimer = 0.0f;
        // Only the timed mode keeps dead participants for another life, so only there can one be
        // waiting.
        User* waiting = getGameMode() == MODE_ARENA_TIMED ? users->getDeathsUser(_player) : nullptr;
        // Someone waiting gets a tank whatever the draw says. With nobody waiting, nine rounds in
        // ten bring a new bot, as long as there are fewer than kMaxArenaUsers participants, and
        // the tenth brings nothing.
        if (engine::rand_0_1() > 0.1f && !waiting) {
            if (users->getUsers().size() < UserManager::kMaxArenaUsers) {
                spawnTankUser(true, nullptr, kSpawnProtection);
                listChanged = true;
            }
        } else if (waiting) {
            spawnTankUser(true, waiting, kSpawnProtection);
        }
        // A new random wait each round, from half a second to three seconds, keeps arrivals
        // irregular.
        _spawnInterval = engine::random(0.5f, 3.0f);
    }
    if (Tank* tank = getPlayerTank()) {
        // Remembered each frame because doCalResult pays by level and may run when the tank is
        // already gone; the last level seen then counts.
        _playerLevel = tank->getObjLevel();
    }
    if (listChanged) {
        _battleScene->updateRankUI();
    }
}

void BattleLayer::tickCamera(float /*dt*/) {
    if (!_cameraTarget) {
        // destroyTank clears the target, so the view rests where it is until the player has a tank
        // again.
        _cameraTarget = getPlayerTank();
    }
    if (!_cameraTarget) {
        return;
    }
    const engine::Vec2& target = _cameraTarget->getPosition();
    // The layer position that brings the target to the middle of the view: a target at (1500,
    // 1000) gives (960 - 1500, 720 - 1000) = (-540, -280).
    engine::Vec2 desired(kDesignWidth / 2.0f - target.x, kDesignHeight / 2.0f - target.y);
    // The lower limit is applied last, so it wins on a map so small that the two limits cross.
    desired.x = std::max(std::min(desired.x, _cameraMax.x), _cameraMin.x);
    desired.y = std::max(std::min(desired.y, _cameraMax.y), _cameraMin.y);
    // Part of the gap remains each frame: after ten frames 0.85 to the tenth power, about a fifth.
    // The frame time plays no part, so the camera's speed follows the frame rate.
    setPosition(getPosition() * (1.0f - kCameraFollow) + desired * kCameraFollow);
}

void BattleLayer::tickPowerObject(float dt) {
    expireOne(_powerObjects, dt, this, &BattleLayer::destroyPowerObject);
    // The clock is asked first, so it runs on even when the field is full. The other order would
    // stop it there and change when the next pickup comes.
    if (topUpDue(_powerTimer, dt) && _powerObjects.size() < kPowerObjectCount) {
        spawnPowerObjects(1, _tileMap->getRandomValidPosition());
    }
}

void BattleLayer::tickMedikitObject(float dt) {
    expireOne(_medikitObjects, dt, this, &BattleLayer::destroyMedikitObject);
    if (topUpDue(_medikitTimer, dt) && _medikitObjects.size() < kMedikitObjectCount) {
        spawnMedikitObjects(_tileMap->getRandomValidPosition());
    }
}

void BattleLayer::tickBulletBoxObject(float dt) {
    expireOne(_bulletBoxObjects, dt, this, &BattleLayer::destroyBulletBoxObject);
    if (topUpDue(_bulletBoxTimer, dt)) {
        // Fills the whole gap in one round, unlike the two kinds above.
        while (_bulletBoxObjects.size() < kBulletBoxObjectCount) {
            const size_t before = _bulletBoxObjects.size();
            spawnBulletBoxObjects(_tileMap->getRandomValidPosition());
            if (_bulletBoxObjects.size() == before) {
                break;  // the crate picture is missing: nothing will ever fill the gap
            }
        }
    }
}

// With a `user` the new tank goes to that existing record, whose score stays; without one a new
// record is made. Returns null when no tank or record could be made, and nothing is left on the
// field then.
User* BattleLayer::spawnTankUser(bool isBot, User* user, float spawnInvincibleTime) {
    const int skin =
        isBot ? engine::random(0, kBotSkinCount - 1) : UserData::getInstance()->getCurSkin();
    // Starts at the zero point only for a moment: the search for a free place needs the collision
    // radius of a finished tank.
    Tank* tank = spawnTank(skin, 1, engine::Vec2::zero(), spawnInvincibleTime);
    if (!tank) {
        return nullptr;
    }
    placeNewcomer(tank, !isBot);
    UserManager* users = UserManager::getInstance();
    if (user) {
        users->createFixUser(tank, user);
    } else {
        user = users->createUser(tank, isBot);
    }
    if (!user) {
        // No participant may own it: it must not stand on the map as a tank nobody drives.
        unlistTank(tank);
        // The bar hangs in a layer of its own, so taking the tank off the map would leave it
        // behind.
        if (InfoBarNode* bar = tank->getInfoBar()) {
            bar->removeFromParent();
        }
        tank->removeFromParent();
        return nullptr;
    }
    // The ranking lists must take in the newcomer before anyone reads an order from them.
    users->sortUserLists();
    return user;
}

void BattleLayer::placeNewcomer(Tank* tank, bool forPlayer) {
    // Two tanks in one place would draw two names over each other and then push apart.
    const engine::Vec2 position =
        _tileMap->getSpawnPosition(forPlayer, [this, tank](const engine::Vec2& point) {
            return std::any_of(_tanks.begin(), _tanks.end(), [&](const Tank* other) {
                const float reach = tank->getCollisionR() + other->getCollisionR();
                // The tank is already in the list and must not block its own place. Mere contact
                // is allowed: with radii 40 and 50 a tank 80 away blocks the point, one 90 away
                // does not, which matches the overlap test in meetsInStep.
                return other != tank && other->getIsValid() &&
                       other->getPosition().distanceSquared(point) < reach * reach;
            });
        });
    tank->setPosition(position);
    // The bar is no child of the tank, so it has to be placed separately.
    if (InfoBarNode* bar = tank->getInfoBar()) {
        bar->setPosition(position);
    }
}

Tank* BattleLayer::spawnTank(int skin, int level, const engine::Vec2& position,
                             float spawnInvincibleTime) {
    Tank* tank = Tank::create(this, skin, level, spawnInvincibleTime);
    if (!tank) {
        return nullptr;
    }
    _tileMap->addMovingObject(tank);
    tank->setPosition(position);
    // Listed after its position is set, because the grid entry is made from that position.
    listTank(tank);
    // A fresh number for each tank, also for a revived one. Shots from a participant's former tank
    // keep the old camp and no longer count as the player's.
    tank->setCamp(++_campCounter);
    // A tank may go without a bar when none can be made, which is why users of getInfoBar test for
    // null.
    if (InfoBarNode* bar = InfoBarNode::create("", tank->getLife())) {
        _infoBarLayer->addChild(bar);
        bar->setPosition(position);
        tank->setInfoBar(bar);
    }
    return tank;
}

// Returns how far each bullet of a pair stands from the middle; spawnBullet puts one at minus this
// and the other at plus. Flying along x, heading (1, 0), a spacing of 12 gives (0, 12).
engine::Vec2 BattleLayer::doubleShotOffset(int level, float rotation) {
    // The pair sits side by side across the direction of flight: |sin| and |cos| of the flight
    // angle are the heading's |y| and |x|.
    const engine::Vec2 heading = headingOf(rotation);
    const float spacing = doubleShotSpacing(level);
    // A rounding remainder such as 0.00001 counts as zero here; dividing a spacing of 12 by it
    // would give 1200000.
    const float n = std::fabs(heading.y) < kAxisEpsilon ? 0.0f : std::fabs(heading.y);
    const float c = std::fabs(heading.x) < kAxisEpsilon ? 0.0f : std::fabs(heading.x);
    return {n > 0.0f ? std::trunc(spacing / n) : 0.0f, c > 0.0f ? std::trunc(spacing / c) : 0.0f};
}

Bullet* BattleLayer::spawnBullet(unsigned uid, int level, const engine::Vec2& position,
                                 float rotation, uint64_t camp) {
    EBulletType type = BULLET_ORDINARY;
    if (User* user = UserManager::getInstance()->getUserByUID(uid)) {
        // The chosen type is noted before useBullet is called, and the shot gets it only if
        // useBullet reports one spent. Otherwise, or when no participant has this uid, an ordinary
        // bullet flies.
        const EBulletType selected = user->getCurBulletType();
        const bool spent = user->useBullet();
        if (spent) {
            type = selected;
        }
        if (user == _player && selected > BULLET_ORDINARY) {
            if (spent) {
                UserData* save = UserData::getInstance();
                // Taken after useBullet, so the save holds what is left. It is written at once, so
                // the spent bullet stays spent if the battle is cut short.
                save->setBulletCount(selected, user->getOwnerBulletCount(selected));
                save->saveBulletCount();
                _battleScene->updateBulletListInfo(selected, false);
            } else {
                _battleScene->updateBulletListInfo(-1, false);
            }
        }
    }
    Bullet* bullet = addBullet(uid, level, type, position, rotation, camp);
    if (bullet && type == BULLET_DOUBLE) {
        const engine::Vec2 offset = doubleShotOffset(level, rotation);
        // The first bullet was added in the middle; it is moved through placeBullet so that its
        // grid entry moves too.
        placeBullet(bullet, position - offset);
        addBullet(uid, level, type, position + offset, rotation, camp);
    }
    spawnEffect(ANI_BULLET_FIRE, position + headingOf(rotation) * kMuzzleOffset, level, rotation,
                true);
    if (isPlayerCamp(camp)) {
        // One pull of the trigger counts once, even when it sends out a pair.
        ++_shotsFired;
    }
    return bullet;
}

// Takes a spent bullet or makes a new one, then enters it in map, list and grid. Null when neither
// can be had, and then nothing has been changed.
Bullet* BattleLayer::addBullet(unsigned uid, int level, EBulletType type,
                               const engine::Vec2& position, float rotation, uint64_t camp) {
    Bullet* bullet =
        _spentBullets.take([&] { return Bullet::create(this, level, type); },
                           [&](Bullet* spent) { return spent->initAgain(level, type); });
    if (!bullet) {
        return nullptr;
    }
    _tileMap->addMovingObject(bullet);
    // Holes are closed up at the latest once they are half the list, so that it stays as long
    // as the bullets in flight, read or not.
    if (_bulletHoles > _bullets.size() / 2) {
        closeBulletHoles();
    }
    // Must come after the closing above, which shortens the list: the index is the slot that
    // push_back fills next.
    bullet->setListIndex(_bullets.size());
    _bullets.push_back(bullet);
    bullet->setPosition(position);
    bullet->setRotation(rotation);
    bullet->setCamp(camp);
    bullet->setUserID(uid);
    // Entered last, because the box is taken from the bullet as it now stands; entered earlier, it
    // would be filed under its former place.
    _bulletGrid.insert(bullet, bullet->getBoxRect());
    return bullet;
}

void BattleLayer::spawnEffect(int type, const engine::Vec2& position, int level, float rotation,
                              bool fromMuzzle) {
    engine::Sprite* effect = _effects.spawn(_effectLayer, position, static_cast<EAniTypeDef>(type));
    if (!effect) {
        return;
    }
    if (fromMuzzle) {
        // The flash is anchored at the middle of its lower edge, so turning and scaling leave that
        // edge at the muzzle. Other effects stay centred and unturned.
        effect->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        effect->setRotation(rotation);
    }
    effect->setScale(effectScale(level));
}

void BattleLayer::popOut(PickupObject* object, const engine::Vec2& position) {
    _tileMap->addMovingObject(object);
    object->setPosition(position);
    // This draw belongs to the same seeded sequence as the two below, so moving or dropping it
    // would change where later pickups land.
    object->setRotation(static_cast<float>(engine::random(0, 360)));
    const engine::Size map = _tileMap->getMapSize();
    // One draw a statement: the order of a call's arguments is the compiler's to choose, and
    // the same seed must place the same pickups with every compiler. The height is drawn first,
    // as the desktop's compiler has always drawn it.
    const auto reachY = static_cast<float>(engine::random(-kPopOutReach, kPopOutReach));
    const auto reachX = static_cast<float>(engine::random(-kPopOutReach, kPopOutReach));
    engine::Vec2 target = position + engine::Vec2(reachX, reachY);
    // On a map 2000 wide, a pickup at x = 10 drawn 50 to the left aims for -40 and is brought back
    // to 30.
    target.x = std::min(std::max(target.x, kPopOutMargin), map.width - kPopOutMargin);
    target.y = std::min(std::max(target.y, kPopOutMargin), map.height - kPopOutMargin);
    object->popOutTo(target, kPopOutSeconds);
}

void BattleLayer::spawnPowerObjects(int count, const engine::Vec2& position) {
    for (int i = 0; i < count; ++i) {
        if (PowerObject* power = newPickup(_spentPowerObjects, this)) {
            _powerObjects.push_back(power);
            // Filed under the place the object has right now; popOut gives it the real one next,
            // and pickupMoved is what brings an entry along.
            _powerGrid.insert(power, squareAround(power));
            popOut(power, position);
        }
    }
}

void BattleLayer::spawnMedikitObjects(const engine::Vec2& position) {
    if (MedikitObject* medikit = newPickup(_spentMedikitObjects, this)) {
        _medikitObjects.push_back(medikit);
        _medikitGrid.insert(medikit, squareAround(medikit));
        popOut(medikit, position);
    }
}

void BattleLayer::spawnBulletBoxObjects(const engine::Vec2& position) {
    if (BulletBoxObject* box = newPickup(_spentBulletBoxObjects, this)) {
        _bulletBoxObjects.push_back(box);
        _bulletBoxGrid.insert(box, squareAround(box));
        popOut(box, position);
    }
}

// As with erase, the iterator passed in is invalid afterwards and the one returned points to the
// next pickup.
BattleLayer::PowerObjects::iterator BattleLayer::destroyPowerObject(
    PowerObjects::iterator position) {
    return takeOut(_powerObjects, _powerGrid, position, _spentPowerObjects);
}

BattleLayer::MedikitObjects::iterator BattleLayer::destroyMedikitObject(
    MedikitObjects::iterator position) {
    return takeOut(_medikitObjects, _medikitGrid, position, _spentMedikitObjects);
}

BattleLayer::BulletBoxObjects::iterator BattleLayer::destroyBulletBoxObject(
    BulletBoxObjects::iterator position) {
    return takeOut(_bulletBoxObjects, _bulletBoxGrid, position, _spentBulletBoxObjects);
}

bool BattleLayer::doRevivalPlayer() {
    // Needs a record without a tank. Outside the timed mode destroyTank has dropped the record as
    // well, so there is no revival there.
    if (!_player || _player->getMovingObject()) {
        return false;
    }
    // Reuses the old record, so kills and deaths so far are kept.
    spawnTankUser(false, _player, kSpawnProtection);
    showAsPlayer(getPlayerTank());
    // Lets doCommand through again, and lets destroyTank report the next death as a game over.
    _gameStatus = kStatusRunning;
    return true;
}

BattleLayer::Bullets BattleLayer::detectRoundBullet(const MovingObject* object) const {
    Bullets found;
    // Walks the list through getBullets, which closes the holes first, so no entry is null.
    for (Bullet* bullet : getBullets()) {
        if (bullet->getIsValid() && hostile(bullet, object) &&
            bullet->getPosition().distanceSquared(object->getPosition()) <=
                kBulletSearchRange * kBulletSearchRange) {
            found.push_back(bullet);
        }
    }
    return found;
}

void BattleLayer::hitTank(Tank* tank, const Bullet* bullet) {
    if (_gameStatus == kStatusRunning && tank == getPlayerTank()) {
        if (engine::Node* scene = getParent()) {
            scene->stopAllActions();
            // An action stopped halfway would leave the scene off its place, and the next shake
            // would start from there.
            scene->setPosition(0.0f, 0.0f);
            // Stopped just above, so the kept shake is free again unless it runs on another node.
            if (!_shake || _shake->getTarget() != nullptr) {
                _shake.reset(ActionUtil::actionShake(0.0f, false));
            }
            scene->runAction(_shake.get());
        }
    }
    playAt(AUDIO_HIT_TANK, tank);
    const uint64_t camp = bullet->getCamp();
    // An invincible tank is not hurt at all, since the test ends before the call. An answer of 0
    // from hurt means that no life is left.
    if (!tank->getInvincible() && tank->hurt(bullet->getAttValue()) == 0) {
        // Booked before the tank is destroyed, so the kill and the death are already counted when
        // onGameOver goes out.
        updateKDA(bullet->getUserID(), tank->getUserID());
        destroyTank(tank);
    }
    if (isPlayerCamp(camp)) {
        // A shot that strikes an invincible tank counts as a hit too.
        ++_hits;
    }
}

// Tells whether the step brings the tank against `other`, and leaves the outcome in `allowed` and
// `flags`. If the two already overlap, the tank itself is pushed away first, so its position may
// differ from `cur` afterwards.
bool BattleLayer::meetsInStep(Tank* tank, const engine::Vec2& cur, const engine::Vec2& next,
                              const MovingObject* other, engine::Vec2& allowed, int& flags) const {
    const engine::Vec2& at = other->getPosition();
    const float reach = tank->getCollisionR() + other->getCollisionR();
    const float before = at.distanceSquared(cur);
    if (reach * reach > before) {
        // Already overlapping: push straight apart (sideways when the centres coincide).
        engine::Vec2 away = (cur - at).getNormalized();
        if (away == engine::Vec2::zero()) {
            away = engine::Vec2(1.0f, 0.0f);
        }
        // With a reach of 100 and centres 60 apart the push is the root of 10000 - 3600, that is
        // 80, leaving them 140 apart. Unless edge or wall stops it, such a push is long enough to
        // end any overlap.
        pushAway(tank, away * std::sqrt(reach * reach - before));
    }
    return CollideUtil::CollisionHandle(flags, allowed, reach, at.distanceSquared(next), cur, at);
}

void BattleLayer::pushAway(Tank* tank, const engine::Vec2& push) const {
    // Beyond the edge margin no step could bring the tank back: the edge trims every step
    // that starts out there.
    const engine::Size field = _tileMap->getMapSize();
    const float margin = TileMap::kEdgeMargin;
    const engine::Vec2 from = tank->getPosition();
    // std::clamp needs its lower bound not above the upper one, so the map must be at least two
    // margins wide and high.
    const engine::Vec2 to(std::clamp(from.x + push.x, margin, field.width - margin),
                          std::clamp(from.y + push.y, margin, field.height - margin));
    // Nor may a push put the tank inside a wall, where no direction is free. It goes in parts
    // shorter than a tile, so that no wall is passed over between two looks, and each part
    // stops at the terrain as a move does.
    const engine::Vec2 way = to - from;
    // A push of two and a half part lengths goes in three equal parts. At least one part is taken,
    // so a push of zero does not divide by zero.
    const int parts = std::max(1, static_cast<int>(std::ceil(way.length() / kPushPart)));
    bool stopped = false;
    for (int i = 0; i < parts; ++i) {
        // Worked out anew each time, because the trim shortens it in place.
        engine::Vec2 part = way / static_cast<float>(parts);
        // The trim stands before the ||, so it is done for each part even after an earlier one was
        // stopped.
        stopped = _tileMap->trimStepByTerrain(*tank, part) != 0 || stopped;
        tank->setPosition(tank->getPosition() + part);
    }
    // Unhindered, it ends exactly where the push points, as one move would take it.
    if (!stopped) {
        tank->setPosition(to);
    }
}

// Settles one step: other tanks first, then the terrain, then the pickups at the place reached.
// Returns the collision flags, 0 for a free step or a tank no longer valid.
int BattleLayer::moveCollisionByTank(Tank* tank, const engine::Vec2& step) {
    if (!tank->getIsValid()) {
        return 0;
    }
    const engine::Vec2 cur = tank->getPosition();
    const engine::Vec2 next = cur + step;
    engine::Vec2 allowed = step;
    int flags = 0;
    // Only the tanks that may touch it before or after the step, in list order. A push moves
    // this tank alone, so it changes none of them.
    const float reach = tank->getCollisionR();
    // The square around the start joined with the one around the end: from x = 100 to 110 with a
    // reach of 40 it spans 60 to 150.
    const engine::Rect swept(std::min(cur.x, next.x) - reach, std::min(cur.y, next.y) - reach,
                             std::fabs(step.x) + 2.0f * reach, std::fabs(step.y) + 2.0f * reach);
    for (const auto& near : _tankGrid.near(swept)) {
        Tank* other = near.object;
        if (other == tank || !other->getIsValid()) {
            continue;
        }
        if (!meetsInStep(tank, cur, next, other, allowed, flags)) {
            continue;
        }
        // Only a grinding tank of higher level runs another over; equal levels block each other,
        // and an invincible tank cannot be run over.
        const bool rams = hostile(tank, other) && tank->getIsGrind() &&
                          tank->getObjLevel() > other->getObjLevel() && !other->getInvincible();
        if (!rams) {
            // Blocked by a tank: the step is dropped, so the tank moves no further than a push has
            // taken it, and it eats nothing.
            return flags;
        }
        updateKDA(tank->getUserID(), other->getUserID());
        destroyTank(other);
        // One ram per step; the way on is then decided by the terrain alone, whose flags replace
        // those from the tanks.
        break;
    }
    if (tank->getIsGrind() && tank->getObjLevel() > 4) {
        flags = _tileMap->grindCollisionByMovingObject(tank, allowed, false);
    } else {
        flags = _tileMap->moveCollisionByMovingObject(tank, allowed, false);
    }
    // Read afresh instead of using `cur`, because a push may have moved the tank in the meantime.
    const engine::Vec2 moved = tank->getPosition() + allowed;
    tank->setPosition(moved);
    eatPickups(tank, moved);
    return flags;
}

// Each pickup leaves its list before the tank gets its effect. Power comes first, so any growth
// from it already counts in the search for medikits and bullet boxes.
void BattleLayer::eatPickups(Tank* tank, const engine::Vec2& at) {
    const auto any = [](const PickupObject*) { return true; };
    eatTouched(_powerObjects, _powerGrid, tank, at, any, [&](PowerObjects::iterator it) {
        playAt(AUDIO_EAT_POWER, tank);
        destroyPowerObject(it);
        tank->eatPowerObject();
    });
    eatTouched(_medikitObjects, _medikitGrid, tank, at, any, [&](MedikitObjects::iterator it) {
        playAt(AUDIO_EAT_POWER, tank);
        destroyMedikitObject(it);
        tank->eatMedikitObject(1);
    });
    // A box whose life has run out is left for expireOne to clear away.
    const auto filled = [](const PickupObject* box) { return box->getLife() > 0; };
    eatTouched(_bulletBoxObjects, _bulletBoxGrid, tank, at, filled,
               [&](BulletBoxObjects::iterator it) {
                   // Held apart from the iterator, and its kind is read before the box is
                   // destroyed below.
                   BulletBoxObject* box = *it;
                   // A tank without a participant uses up the box but gains no bullet.
                   if (User* user = UserManager::getInstance()->getUserByUID(tank->getUserID())) {
                       user->addTempBulletCount(box->getBulletKind(), 1);
                       if (user == _player) {
                           _battleScene->updateBulletListInfo(box->getBulletKind(), true);
                       }
                   }
                   playAt(AUDIO_EAT_POWER, tank);
                   destroyBulletBoxObject(it);
               });
}

// Has to be called whenever a tank's position or radius changes; until then the grid looks for it
// in the old square and contacts can be missed.
void BattleLayer::tankMoved(Tank* tank) {
    _tankGrid.move(tank, squareAround(tank));
}

void BattleLayer::listTank(Tank* tank) {
    _tanks.push_back(tank);
    _tankGrid.insert(tank, squareAround(tank));
}

void BattleLayer::unlistTank(Tank* tank) {
    // The tank must be in the list, since erasing end() is undefined. destroyTank tests for that
    // itself.
    _tanks.erase(std::find(_tanks.begin(), _tanks.end(), tank));
    _tankGrid.remove(tank);
}

void BattleLayer::pickupMoved(PickupObject* pickup) {
    // The kind is not known here, so all three grids are told. This counts on move passing over a
    // pickup that the grid does not hold.
    for (auto* grid : {&_powerGrid, &_medikitGrid, &_bulletBoxGrid}) {
        grid->move(pickup, squareAround(pickup));
    }
}

// Tries tanks, then bullets, then the map, and the first to use the bullet up ends the step. While
// the scene is not running the bullet stays where it is.
int BattleLayer::moveCollisionByBullet(Bullet* bullet, const engine::Vec2& step) {
    if (_battleScene->getSceneStatus() != BATTLE_SCENE_RUNNING || !bullet->getIsValid()) {
        return 0;
    }
    if (bullet->getLifeTime() <= 0.0f) {
        // A bullet whose time is up disappears without a blast, so it does no damage at the end of
        // its flight.
        destroyBullet(bullet, false);
        return 0;
    }
    const engine::Vec2 next = bullet->getPosition() + step;
    // Tanks and bullets are tested against the box before the step, while an impact on a tank or
    // the map is shown at `next`.
    const engine::Rect box = bullet->getBoxRect();
    if (hitTanksByBullet(bullet, box, next) || hitBulletsByBullet(bullet, box)) {
        return 0;
    }
    return hitMapByBullet(bullet, step, next);
}

// Returns true when the bullet was used up. A laser goes through and hits each hostile tank in its
// box, so for it the answer is false.
bool BattleLayer::hitTanksByBullet(Bullet* bullet, const engine::Rect& box,
                                   const engine::Vec2& next) {
    const bool laser = bullet->getBulletType() == BULLET_LASER;
    // Only the tanks near it, in list order; one the hit destroys is no longer valid.
    for (const auto& near : _tankGrid.near(box)) {
        Tank* tank = near.object;
        if (tank->getIsValid() && hostile(tank, bullet) &&
            box.intersectsCircle(tank->getPosition(), tank->getCollisionR())) {
            hitTank(tank, bullet);
            if (!laser) {
                // Moved on first, because the explosion and a blast's damage are centred on the
                // bullet's position.
                placeBullet(bullet, next);
                destroyBullet(bullet, true);
                return true;
            }
        }
    }
    return false;
}

// Returns true when the bullet was used up. An ordinary meeting costs both bullets, the other one
// without an explosion. A laser clears away what it crosses and flies on, and two lasers pass
// through each other when a laser is the one moving.
bool BattleLayer::hitBulletsByBullet(Bullet* bullet, const engine::Rect& box) {
    const bool laser = bullet->getBulletType() == BULLET_LASER;
    // Only the bullets near it, in list order, so the first one met is the one a walk over
    // the whole list would meet first.
    for (const auto& near : _bulletGrid.near(box)) {
        Bullet* other = near.object;
        if (other == bullet || !other->getIsValid() || !hostile(other, bullet) ||
            !other->getBoxRect().intersectsRect(box)) {
            continue;
        }
        if (isPlayerCamp(bullet->getCamp())) {
            ++_hits;
        }
        if (!laser) {
            destroyBullet(bullet, true);
            destroyBullet(other, false);
            return true;
        }
        if (other->getBulletType() != BULLET_LASER) {
            destroyBullet(other, false);
        }
    }
    return false;
}

int BattleLayer::hitMapByBullet(Bullet* bullet, const engine::Vec2& step,
                                const engine::Vec2& next) {
    if (bullet->getBulletType() == BULLET_LASER) {
        // A laser damages the terrain in its box and takes its full step; no wall stops it here,
        // so it flies until its life time ends.
        _tileMap->boomCollisionByRect(next, bullet->getBoxRect(), bullet->getAttValue());
        placeBullet(bullet, bullet->getPosition() + step);
        return 0;
    }
    engine::Vec2 allowed = step;
    const int flags = _tileMap->moveCollisionByMovingObject(bullet, allowed, false);
    if (flags != 0) {
        // Struck with the bullet's own radius. For a BULLET_BOOM, destroyBullet adds the wider
        // blast of bulletBoom to this.
        _tileMap->boomCollision(next, bullet->getCollisionR(), bullet->getAttValue());
        placeBullet(bullet, next);
        destroyBullet(bullet, true);
        return flags;
    }
    placeBullet(bullet, bullet->getPosition() + allowed);
    return flags;
}

// Moves a listed bullet and its grid entry together; setPosition alone would leave the entry
// behind.
void BattleLayer::placeBullet(Bullet* bullet, const engine::Vec2& position) {
    bullet->setPosition(position);
    _bulletGrid.move(bullet, bullet->getBoxRect());
}

// The list comes without holes, but destroying a bullet while walking it sets that slot to null,
// and adding one may move the storage.
const BattleLayer::Bullets& BattleLayer::getBullets() const {
    closeBulletHoles();
    return _bullets;
}

// Packs in place and keeps the order: A, null, B, null, C becomes A, B, C with indexes 0, 1, 2.
// Writing never overtakes reading, so no bullet is lost.
void BattleLayer::closeBulletHoles() const {
    if (_bulletHoles == 0) {
        return;
    }
    size_t kept = 0;
    for (Bullet* bullet : _bullets) {
        if (bullet) {
            bullet->setListIndex(kept);
            _bullets[kept++] = bullet;
        }
    }
    _bullets.resize(kept);
    _bulletHoles = 0;
}

void BattleLayer::destroyBullet(Bullet* bullet, bool explode) {
    // A second call for the same bullet does nothing, so it is neither unlisted nor kept for reuse
    // twice.
    if (!bullet->getIsValid()) {
        return;
    }
    const size_t listed = bullet->getListIndex();
    if (listed < _bullets.size() && _bullets[listed] == bullet) {
        // The slot is emptied and not erased: the other bullets' indexes stay right, and walks
        // over the list are not upset. The test above makes sure the slot really is this bullet's.
        _bullets[listed] = nullptr;
        ++_bulletHoles;
        bullet->setListIndex(Bullet::kUnlisted);
        _bulletGrid.remove(bullet);
    }
    if (explode) {
        EAniTypeDef effect = ANI_BULLET_BOOM;
        if (bullet->getBulletType() == BULLET_BOOM) {
            effect = ANI_BOOM;
            bulletBoom(bullet);
        }
        spawnEffect(effect, bullet->getPosition(), bullet->getObjLevel(), 0.0f, false);
    }
    // Comes after the blast and the effect, which still read the bullet's place, level and damage.
    bullet->destroy(true);
    _spentBullets.keep(bullet);
}

void BattleLayer::bulletBoom(Bullet* bullet) {
    const engine::Vec2 at = bullet->getPosition();
    // A bullet of radius 10 blasts 30 wide from its centre, so a tank of radius 40 is hit up to 70
    // away. The terrain below is struck with the same 30.
    const float radius = 3.0f * bullet->getCollisionR();
    const engine::Rect blast(at.x - radius, at.y - radius, 2.0f * radius, 2.0f * radius);
    for (const auto& near : _tankGrid.near(blast)) {
        Tank* tank = near.object;
        const float reach = radius + tank->getCollisionR();
        if (tank->getIsValid() && hostile(tank, bullet) &&
            tank->getPosition().distanceSquared(at) <= reach * reach) {
            hitTank(tank, bullet);
        }
    }
    _tileMap->boomCollision(at, radius, bullet->getAttValue());
}

// A tank no longer in the list is passed over, so a second call is harmless.
void BattleLayer::destroyTank(Tank* tank) {
    auto found = std::find(_tanks.begin(), _tanks.end(), tank);
    if (found != _tanks.end()) {
        destroyTank(found);
    }
}

BattleLayer::Tanks::iterator BattleLayer::destroyTank(Tanks::iterator position) {
    Tank* tank = *position;
    _tankGrid.remove(tank);
    auto next = _tanks.erase(position);
    User* user = UserManager::getInstance()->getUserByUID(tank->getUserID());
    // A game already over (a stage just won, and a shot still in flight lands) is not ended
    // again, but the tank dies all the same: left alive, out of the list and still its
    // participant's, it would stand on the map with no life left.
    if (user && user == _player && _gameStatus != kStatusPlayerDown) {
        _gameStatus = kStatusPlayerDown;
        // Sent while _player is still set: outside the timed mode it is cleared below, and
        // doCalResult books nothing without it.
        _battleScene->onGameOver();
    }
    if (user) {
        // Clears the link to the dying tank; doRevivalPlayer and getPlayerTank go by this.
        user->setMovingObject(nullptr);
        spawnPowerObjects(tank->getOutPowerNum(), tank->getPosition());
        if (getGameMode() != MODE_ARENA_TIMED) {
            user->setNeedRemove(true);
            // The record is marked for removal, so the layer must not hold on to its pointer.
            if (user == _player) {
                _player = nullptr;
            }
        }
    }
    if (tank == _cameraTarget) {
        // Lets tickCamera choose a target again and keeps it from reading a destroyed tank.
        _cameraTarget = nullptr;
    }
    // Without a participant there is nothing to book, but the tank still dies.
    tank->destroy(true);
    return next;
}

// Either participant may have left already; the other's side is still booked. Combo counts kills
// since the last death, so the victim's goes back to 0.
void BattleLayer::updateKDA(unsigned killerUid, unsigned victimUid) {
    UserManager* users = UserManager::getInstance();
    User* killer = users->getUserByUID(killerUid);
    User* victim = users->getUserByUID(victimUid);
    if (killer) {
        killer->setCombo(killer->getCombo() + 1);
        killer->setKills(killer->getKills() + 1);
        killer->calBattleKDA();
        // Sent after the counters were raised, so the tip shows the combo with this kill in it.
        _battleScene->addKillTip(
            KillTipInfo{killer->getName(), victim ? victim->getName() : "", killer->getCombo()});
    }
    if (victim) {
        victim->setCombo(0);
        victim->setDeaths(victim->getDeaths() + 1);
        victim->calBattleKDA();
    }
    // Sorted after both records have changed, and before the scene draws the ranking.
    users->sortUserLists();
    _battleScene->updateRankUI();
}

// Books the player's result into the save and pays the coins. It has to run while the player's
// record still exists.
void BattleLayer::doCalResult() {
    if (!_player) {
        engine::log("BattleLayer: no player record to book the result for");
        return;
    }
    int killsRank = 0;
    int deathsRank = 0;
    int rank = 0;
    // Fills in the three ranks, which the booking and the reward below use.
    UserManager::getInstance()->calUserRank(_player, killsRank, deathsRank, rank);
    UserData* save = UserData::getInstance();
    save->addCalSingleUserData(getGameMode(), _player->getKills(), _player->getDeaths(), killsRank,
                               deathsRank, rank);
    save->getBattleResult().countdownSec = _battleScene->getCountdownSec();
    // Five kills, a kill rank of 2 and level 3 give (5 - 2 + 11) * 10 + 3 = 143 coins. A better
    // rank is a smaller number and so pays more.
    const int reward = (_player->getKills() - killsRank + 11) * 10 + _playerLevel;
    save->addCoin(reward);
    save->getBattleResult().coins = reward;
    save->saveCoinAndSkinData();
}

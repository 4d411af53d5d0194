#pragma once

#include <cstdint>
#include <vector>

#include "app/BaseLayer.h"
#include "app/BulletType.h"
#include "app/GameMode.h"
#include "arena/ContactGrid.h"
#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Action.h"
#include "utils/EffectPool.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"
#include "world/SpentObjects.h"
#include "world/Tank.h"
#include "world/WorldOwner.h"

class BattleSceneDelegate;
class TileMap;
class User;

// The world of one arena battle: the map with every tank, bullet and pickup on it, the camera
// that follows the player, spawning and topping up, and the resolution of every movement step
// (hits, blasts, ramming, pickups, kills). The scene drives it; the level mode's world derives
// from it and replaces part of the rules.
class BattleLayer : public BaseLayer, public WorldOwner {
public:
    // gameStatus
    static constexpr int kStatusCreated = 0;
    static constexpr int kStatusRunning = 1;
    static constexpr int kStatusPlayerDown = 2;

    // How many of each pickup the arena keeps on the map.
    static constexpr size_t kPowerObjectCount = 100;
    static constexpr size_t kMedikitObjectCount = 10;
    static constexpr size_t kBulletBoxObjectCount = 10;
    static constexpr int kArenaTankCount = 10;

    // How far each bullet of a double shot of `level` sits from the shot's line.
    static float doubleShotSpacing(int level) { return static_cast<float>(level * 5 + 10); }
    // Where each bullet of a double shot sits from the shot's point: plus and minus this. Fired
    // along an axis it is the spacing across the flight; at other angles it grows.
    static engine::Vec2 doubleShotOffset(int level, float rotation);

    using Tanks = std::vector<Tank*>;
    using Bullets = std::vector<Bullet*>;
    using PowerObjects = std::vector<PowerObject*>;
    using MedikitObjects = std::vector<MedikitObject*>;
    using BulletBoxObjects = std::vector<BulletBoxObject*>;

    static BattleLayer* create(BattleSceneDelegate* scene);
    bool init() override;

    virtual void gameStart();
    virtual void tick(float dt);
    int moveCollisionByTank(Tank* tank, const engine::Vec2& step) override;
    int moveCollisionByBullet(Bullet* bullet, const engine::Vec2& step) override;
    // The blast of an explosive bullet that hit something.
    virtual void bulletBoom(Bullet* bullet);
    // Books the battle into the save store: ranks, statistics and the coin reward.
    virtual void doCalResult();
    virtual int getCoin() const { return _coin; }
    virtual void setCoin(int coin) { _coin = coin; }
    virtual void tickCamera(float dt);
    virtual void tickPowerObject(float dt);
    virtual void tickMedikitObject(float dt);
    virtual void tickBulletBoxObject(float dt);
    // A kill: streaks, kills, deaths, the announcement and the ranking.
    virtual void updateKDA(unsigned killerUid, unsigned victimUid);

    // The player's controls; 0 and nothing done unless the battle runs and the player has a
    // tank.
    int doCommand(EHandleCmd cmd, const engine::Vec2& dir, float dt);

    // A tank at a spawn point for a new participant, or for `user` when given (a respawn).
    // Null when the registry refuses a newcomer.
    User* spawnTankUser(bool isBot, User* user, float spawnInvincibleTime);
    Tank* spawnTank(int skin, int level, const engine::Vec2& position, float spawnInvincibleTime);
    Bullet* spawnBullet(unsigned uid, int level, const engine::Vec2& position, float rotation,
                        uint64_t camp) override;
    // Pickups pop out from `position` to a spot nearby.
    void spawnPowerObjects(int count, const engine::Vec2& position);
    void spawnMedikitObjects(const engine::Vec2& position);
    void spawnBulletBoxObjects(const engine::Vec2& position);
    PowerObjects::iterator destroyPowerObject(PowerObjects::iterator position);
    MedikitObjects::iterator destroyMedikitObject(MedikitObjects::iterator position);
    BulletBoxObjects::iterator destroyBulletBoxObject(BulletBoxObjects::iterator position);
    // After a revive: a new tank for the player, statistics kept.
    bool doRevivalPlayer();
    // Live hostile bullets within 200 of the object, in spawn order.
    Bullets detectRoundBullet(const MovingObject* object) const;

    void destroyBullet(Bullet* bullet, bool explode);
    void destroyTank(Tank* tank);
    Tanks::iterator destroyTank(Tanks::iterator position);

    BattleSceneDelegate* getBattleScene() const { return _battleScene; }
    User* getPlayer() const { return _player; }
    // The player's tank, or null while it has none.
    Tank* getPlayerTank() const;
    const Tanks& getTanks() const { return _tanks; }
    // In spawn order.
    const Bullets& getBullets() const;
    const PowerObjects& getPowerObjects() const { return _powerObjects; }
    const MedikitObjects& getMedikitObjects() const { return _medikitObjects; }
    const BulletBoxObjects& getBulletBoxObjects() const { return _bulletBoxObjects; }
    TileMap* getTileMap() const { return _tileMap; }
    engine::Node* getEffectLayer() const { return _effectLayer; }
    engine::Node* getInfoBarLayer() const { return _infoBarLayer; }
    int getGameStatus() const { return _gameStatus; }
    Tank* getCameraTarget() const { return _cameraTarget; }
    const engine::Vec2& getCameraMin() const { return _cameraMin; }
    const engine::Vec2& getCameraMax() const { return _cameraMax; }
    int getShotsFired() const { return _shotsFired; }
    int getHits() const { return _hits; }
    int getPlayerLevel() const { return _playerLevel; }

protected:
    explicit BattleLayer(BattleSceneDelegate* scene);

    EGameMode getGameMode() const override;
    // Heard from the player's tank, as the participant registry says.
    float getSoundVolume(const engine::Vec2& position) const override;
    void pickupMoved(PickupObject* pickup) override;
    void tankMoved(Tank* tank) override;
    // Every tank joins and leaves the list through these, to keep the grid current.
    void listTank(Tank* tank);
    void unlistTank(Tank* tank);
    // A bullet (directly or in a blast) reaches a tank: shake, sound, damage, the kill.
    void hitTank(Tank* tank, const Bullet* bullet);
    // The player's name bar is white.
    static void showAsPlayer(Tank* tank);
    // One step of `tank` from `cur` to `next` against a round obstacle: a tank already
    // overlapping it is first pushed straight apart, though never past the battlefield's edge
    // margin nor into blocking terrain; true when the step comes into contact, with `allowed`
    // and `flags` as CollideUtil::CollisionHandle leaves them.
    bool meetsInStep(Tank* tank, const engine::Vec2& cur, const engine::Vec2& next,
                     const MovingObject* other, engine::Vec2& allowed, int& flags) const;
    // Puts a new tank on a spawn point that no live tank covers, when there is one.
    void placeNewcomer(Tank* tank, bool forPlayer);
    // Moves the tank by `push`, stopping at the edge margin and at blocking terrain.
    void pushAway(Tank* tank, const engine::Vec2& push) const;
    // Whether the camp is that of the player's tank (counts for the player's accuracy).
    bool isPlayerCamp(uint64_t camp) const;
    Bullet* addBullet(unsigned uid, int level, EBulletType type, const engine::Vec2& position,
                      float rotation, uint64_t camp);
    void popOut(PickupObject* object, const engine::Vec2& position);
    void spawnEffect(int type, const engine::Vec2& position, int level, float rotation,
                     bool fromMuzzle);
    void eatPickups(Tank* tank, const engine::Vec2& at);
    // `box` is the bullet's hit box where it stands.
    bool hitTanksByBullet(Bullet* bullet, const engine::Rect& box, const engine::Vec2& next);
    bool hitBulletsByBullet(Bullet* bullet, const engine::Rect& box);
    int hitMapByBullet(Bullet* bullet, const engine::Vec2& step, const engine::Vec2& next);
    // Every change of a listed bullet's place goes through here, to keep the grid current.
    void placeBullet(Bullet* bullet, const engine::Vec2& position);
    void closeBulletHoles() const;

    int _coin = 0;
    int _gameStatus = kStatusCreated;
    BattleSceneDelegate* _battleScene;
    uint64_t _campCounter = 0;
    // Observers, not owners: the map's world node holds each as its child, and an object leaves
    // these lists (destroyTank, destroyBullet) before it leaves the world node.
    Tanks _tanks;
    // A bullet taken off leaves a hole here, closed up (keeping the order) before anyone reads
    // the list, so that taking a bullet off costs the same however many fly.
    mutable Bullets _bullets;
    mutable size_t _bulletHoles = 0;
    ContactGrid<Tank> _tankGrid;
    ContactGrid<Bullet> _bulletGrid;
    ContactGrid<PickupObject> _powerGrid;
    ContactGrid<PickupObject> _medikitGrid;
    ContactGrid<PickupObject> _bulletBoxGrid;
    PowerObjects _powerObjects;
    MedikitObjects _medikitObjects;
    BulletBoxObjects _bulletBoxObjects;
    TileMap* _tileMap = nullptr;
    engine::Node* _effectLayer = nullptr;
    // The sparks, flashes and blasts, played again and again.
    EffectPool _effects;
    // The screen's shake when the player is hit, run again at every hit.
    engine::Retained<engine::Action> _shake;
    SpentObjects<Bullet> _spentBullets;
    SpentObjects<PowerObject> _spentPowerObjects;
    SpentObjects<MedikitObject> _spentMedikitObjects;
    SpentObjects<BulletBoxObject> _spentBulletBoxObjects;
    engine::Node* _infoBarLayer = nullptr;
    User* _player = nullptr;
    Tank* _cameraTarget = nullptr;
    engine::Vec2 _cameraMin;
    engine::Vec2 _cameraMax;
    float _spawnTimer = 0.0f;
    float _spawnInterval = 1.0f;
    float _powerTimer = 0.0f;
    float _medikitTimer = 0.0f;
    float _bulletBoxTimer = 0.0f;
    int _shotsFired = 0;
    int _hits = 0;
    int _playerLevel = 0;
};

#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"
#include "utils/ReusedWait.h"
#include "world/MovingObject.h"

namespace engine {
class Action;
class Animate;
}  // namespace engine
class WorldOwner;
class SpriteWithHue;
struct _TankProperty;

// Which way a tank faces, by the direction it moves in.
enum EDir {
    DIR_UP = 0,
    DIR_DOWN = 1,
    DIR_LEFT = 2,
    DIR_RIGHT = 3,
};

// The one way to drive a tank, shared by the joystick, the fire and dash buttons and the AI.
enum EHandleCmd {
    CMD_STOP = 0,
    CMD_MOVE = 1,
    CMD_TURN = 2,  // face the direction without moving
    CMD_FIRE = 3,
    CMD_DASH = 4,
};

// A tank of the player or of a computer participant. It moves only when told to through
// `doCommand`; its world layer decides how far each step may go and spawns its bullets.
class Tank : public MovingObject {
public:
    // Degrees the body turns per frame towards a new facing.
    static constexpr float kRotateStep = 25.5f;
    // Skins 0 to 6.
    static constexpr int kSkinCount = 7;
    static constexpr int kMaxLevel = 100;

    static Tank* create(WorldOwner* owner, int skinIndex, int level, float spawnInvincibleTime);
    ~Tank() override;

    bool init() override;
    void update(float dt) override;
    // Both tell the owner, which keeps tanks by place.
    using MovingObject::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setCollisionR(float radius) override;
    // Death: a grey wreck that fades; with `removeLater` the tank leaves the map after 2 s.
    void destroy(bool removeLater) override;

    // The AI's firing pace accumulator.
    virtual float getBulletDelta() const { return _bulletDelta; }
    virtual void setBulletDelta(float delta) { _bulletDelta = delta; }
    virtual bool getIsGrind() const { return _isGrind; }
    virtual void setIsGrind(bool grind) { _isGrind = grind; }
    virtual bool getInvincible() const { return _invincible; }
    virtual void setInvincible(bool invincible) { _invincible = invincible; }
    // Picks the configuration record of `level` and rebuilds what follows from it.
    virtual void initData(int level);
    virtual void initSkin();
    virtual void playMoveAction();
    virtual void grayBody();
    virtual EDir getDir() const { return _dir; }
    virtual void setDir(EDir dir) { _dir = dir; }

    // Drives the tank. For a move or turn: whether something stopped it; for fire and dash:
    // whether it happened; false for a dead tank.
    bool doCommand(EHandleCmd cmd, const engine::Vec2& dir, float dt);
    bool doFire();
    bool doDash();
    // One experience pickup; the last one needed raises the level. 0 for a dead tank.
    int eatPowerObject();
    void eatMedikitObject(int amount);
    // The life left. A tank hit again within 0.2 s takes nothing; it never dies here.
    int hurt(int damage);
    void doUpgrade(int step);

    int getTargetRotation() const { return static_cast<int>(_targetRotation); }
    int getBulletRadius() const;
    // Experience pickups dropped when the tank dies.
    int getOutPowerNum() const;
    int getBaseLife() const;
    float getDashCDTimePercentage() const;
    // The share of the experience towards the next level collected so far.
    float getExpScale() const;

    const _TankProperty* getProperty() const { return _property; }
    WorldOwner* getOwner() const { return _owner; }
    SpriteWithHue* getBody() const { return _body; }
    int getSkinIndex() const { return _skinIndex; }
    int getHue() const { return _hue; }
    float getSpeed() const { return _speed; }
    int getPowerLeft() const { return _powerLeft; }
    float getRotateStep() const { return _rotateStep; }
    bool isReloading() const { return _fireCooldown > 0.0f; }
    bool isMoveAnimating() const { return _moveAnimating; }

protected:
    Tank(WorldOwner* owner, int skinIndex, int level, float spawnInvincibleTime);

    // The body's picture at the current level.
    virtual std::string bodyFrameName() const;
    bool inLevelMode() const;
    // Speed, experience, life, grinding and the turn target from the record.
    void applyRecord();
    void createBody();
    void fitToBody();
    void stopMoveAnimation();
    // Stops the tracks and lets their animation go: the picture changes.
    void resetTrackAnimation();
    void normaliseSkin();
    // One pass of the tracks at the current skin and level, in an action of its own.
    virtual engine::Animate* makeTrackPass() const;

    const _TankProperty* _property = nullptr;
    WorldOwner* _owner;
    SpriteWithHue* _body = nullptr;
    bool _moveAnimating = false;
    int _skinIndex;

private:
    // Snaps a joystick vector to its main axis and sets the facing it gives.
    void disposeDirParam(engine::Vec2& dir, float& rotation);
    void playSound(int type) const;

    float _bulletDelta = 0.0f;
    bool _isGrind = false;
    bool _invincible = false;
    EDir _dir = DIR_UP;
    float _speed = 0.0f;
    float _fireCooldown = 0.0f;
    int _powerLeft = 0;
    float _targetRotation = 0.0f;
    float _rotateStep = 0.0f;
    float _ghostCooldown = 0.0f;
    float _spawnInvincibleTime;
    float _dashCooldown = 0.0f;
    float _dashTimer = 0.0f;
    float _hurtCooldown = 0.0f;
    ReusedWait _reload{[this] { _fireCooldown = 0.0f; }};
    ReusedWait _hurtPause{[this] { _hurtCooldown = 0.0f; }};
    // The tracks' animation, made once a picture and run again each time the tank sets off.
    engine::Retained<engine::Action> _trackAction;
    int _hue = 0;
};

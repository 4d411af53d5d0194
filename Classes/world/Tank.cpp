/*
 * Turns commands into a tank's facing, steps, shots and dashes. doCommand snaps a direction to an
 * axis, sets the turn target and hands the step to the owner, while update turns the body frame by
 * frame and counts the dash timers down. Firing and being hurt have pauses that a wait on the node
 * ends instead. The record picked by initData supplies life, speed and cooldowns, so an upgrade
 * runs initData again. Once destroy has marked the tank invalid, update and doCommand refuse to
 * act.
 */
#include "world/Tank.h"

#include <algorithm>
#include <cmath>

#include "app/SimpleAudio.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/2d/Animate.h"
#include "engine/2d/Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "utils/AnimationUtil.h"
#include "utils/InfoBarNode.h"
#include "utils/ShadowUtil.h"
#include "utils/SpriteWithHue.h"
#include "world/WorldOwner.h"

namespace {

constexpr float kHurtPause = 0.2f;
constexpr float kGhostInterval = 0.15f;
constexpr int kInvincibleBlinks = 10;
// The player's own row in the level-tank table.
constexpr unsigned kLevelPlayerRow = 0;
constexpr float kTwoPi = 6.2831853071795864769f;

float decreased(float value, float dt) {
    return std::max(value - dt, 0.0f);
}

// Waits `seconds` on the node, then runs `done`.
void after(engine::Node* node, float seconds, std::function<void()> done) {
    node->runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create(std::move(done))));
}

}  // namespace

Tank* Tank::create(WorldOwner* owner, int skinIndex, int level, float spawnInvincibleTime) {
    auto* tank = new Tank(owner, skinIndex, level, spawnInvincibleTime);
    return engine::autoreleased(tank, tank->init());
}

Tank::~Tank() = default;

Tank::Tank(WorldOwner* owner, int skinIndex, int level, float spawnInvincibleTime)
    : _owner(owner), _skinIndex(skinIndex), _spawnInvincibleTime(spawnInvincibleTime) {
    setMOType(MO_TANK);
    setObjLevel(level);
}

bool Tank::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // initData is virtual, so it is called here and not from the constructor, where an override
    // would not be reached.
    initData(getObjLevel());
    if (!_property || !_body) {
        engine::log("Tank: no tank record or picture for level %d", getObjLevel());
        return false;
    }
    setIsValid(true);
    setInvincible(true);
    after(this, _spawnInvincibleTime, [this] { setInvincible(false); });
    // The blinking lasts exactly as long as the invincibility set above, so it shows when the
    // protection ends.
    runAction(engine::Blink::create(_spawnInvincibleTime, kInvincibleBlinks));
    scheduleUpdate();
    return true;
}

void Tank::setPosition(const engine::Vec2& position) {
    // The base goes first, so the new position is already in place when the owner is told.
    MovingObject::setPosition(position);
    if (_owner) {
        _owner->tankMoved(this);
    }
}

void Tank::setCollisionR(float radius) {
    MovingObject::setCollisionR(radius);
    if (_owner) {
        _owner->tankMoved(this);
    }
}

bool Tank::inLevelMode() const {
    return _owner && _owner->getGameMode() == MODE_LEVEL;
}

void Tank::initData(int level) {
    DataManager* data = DataManager::getInstance();
    const _TankProperty* levelPlayer =
        inLevelMode() ? data->getLevelTankPropertyById(kLevelPlayerRow) : nullptr;
    if (levelPlayer) {
        // In level mode the record's own Lv replaces the level asked for, so an upgrade there
        // loads the same record again.
        _property = levelPlayer;
        setObjLevel(levelPlayer->Lv);
    } else {
        // Below level 1 there is no row of its own: such a tank is a level-1 tank.
        const int clamped = std::max(level, 1);
        const unsigned count = data->getTankPropertyCount();
        // Levels past the table share its last row: with 30 rows, level 45 gives min(45, 30) - 1 =
        // 29, while level 3 gives row 2. An empty table counts as one row, so the unsigned
        // subtraction cannot wrap below 0. The tank still keeps 45 as its level.
        const unsigned row = std::min(static_cast<unsigned>(clamped), std::max(count, 1u)) - 1;
        _property = data->getTankProperty(row);
        setObjLevel(clamped);
    }
    if (!_property) {
        return;
    }
    normaliseSkin();
    initSkin();
}

void Tank::normaliseSkin() {
    // A negative index asks for the record's own skin. Once it is replaced by a valid one, later
    // calls leave it alone, so the skin stays through upgrades.
    if (_skinIndex < 0) {
        _skinIndex = _property->skin;
    } else if (_skinIndex >= kSkinCount) {
        _skinIndex = 0;
    }
}

void Tank::applyRecord() {
    const _LevelProperty* game = DataManager::getInstance()->getLevelProperty(0);
    // Without the game record the speed is 0: the tank can turn but not travel.
    _speed = game ? static_cast<float>(game->tankSpeed) * _property->speedScale : 0.0f;
    _powerLeft = _property->needPower;
    setMaxLife(_property->life);
    setLife(_property->life);
    setIsGrind(_property->isGrind && !inLevelMode());
    // The current angle becomes the target, so a turn under way when the record changes ends where
    // it is.
    _targetRotation = getRotation();
}

void Tank::initSkin() {
    applyRecord();
    if (_body) {
        // On an upgrade the body sprite is kept and only its frame changes, so its hue stays. The
        // track animation was built for the old skin and level and has to go first.
        resetTrackAnimation();
        _body->setSpriteFrame(bodyFrameName());
    } else {
        createBody();
        if (_body && !inLevelMode()) {
            _body->setHue(static_cast<float>(_hue));
        }
    }
    // The collision radius and size come from the picture, so this follows the frame change.
    fitToBody();
    if (getInfoBar()) {
        getInfoBar()->setMaxLife(getLife());
    }
}

void Tank::createBody() {
    // The hue is a whole number from 0 to 6: a draw of 0.5 gives 3.14, cut to 3.
    _hue = static_cast<int>(engine::rand_0_1() * kTwoPi);
    _body = SpriteWithHue::createWithSpriteFrameName(bodyFrameName());
    if (_body) {
        addChild(_body);
    }
}

void Tank::fitToBody() {
    if (!_body) {
        return;
    }
    const engine::Size& size = _body->getContentSize();
    setCollisionR(size.width * 0.5f);
    setContentSize(size);
}

void Tank::stopMoveAnimation() {
    _moveAnimating = false;
    if (_body) {
        _body->stopAllActions();
    }
}

std::string Tank::bodyFrameName() const {
    char name[64];
    snprintf(name, sizeof name, "tank_skin_%d_%d_1.png", _skinIndex,
             AnimationUtil::getSkinLvID(getObjLevel()));
    return name;
}

void Tank::update(float dt) {
    if (!getIsValid()) {
        return;
    }
    _dashCooldown = decreased(_dashCooldown, dt);
    _dashTimer = decreased(_dashTimer, dt);
    _ghostCooldown = decreased(_ghostCooldown, dt);
    const float rotation = getRotation();
    if (_rotateStep == 0.0f || rotation == _targetRotation) {
        return;
    }
    float next = rotation + _rotateStep;
    // The last step is cut to the target: a turn from 0 to 90 goes 25.5, 51, 76.5 and then 90
    // instead of 102. Landing on it exactly matters, as the equality test above and the one in
    // doFire rely on it.
    if ((_rotateStep > 0.0f && next > _targetRotation) ||
        (_rotateStep < 0.0f && next < _targetRotation)) {
        next = _targetRotation;
    }
    setRotation(next);
}

void Tank::disposeDirParam(engine::Vec2& dir, float& rotation) {
    // The vector points opposite to the travel: a negative x faces right, and CMD_MOVE negates the
    // unit vector to match. Equal parts, such as (0.5, 0.5), count as vertical.
    if (std::fabs(dir.x) > std::fabs(dir.y)) {
        dir.y = 0.0f;
        if (dir.x < 0.0f) {
            setDir(DIR_RIGHT);
            rotation = 90.0f;
        } else {
            setDir(DIR_LEFT);
            rotation = -90.0f;
        }
    } else {
        dir.x = 0.0f;
        if (dir.y < 0.0f) {
            setDir(DIR_UP);
            rotation = 0.0f;
        } else {
            setDir(DIR_DOWN);
            rotation = 180.0f;
        }
    }
}

bool Tank::doCommand(EHandleCmd cmd, const engine::Vec2& dir, float dt) {
    if (!getIsValid()) {
        return false;
    }
    engine::Vec2 step;
    float target = getRotation();
    engine::Vec2 snapped = dir;
    switch (cmd) {
        case CMD_STOP:
            if (_moveAnimating) {
                stopMoveAnimation();
            }
            return true;
        case CMD_MOVE: {
            disposeDirParam(snapped, target);
            // The unit vector of the snapped direction's angle, exact on the axes; a zero
            // vector has angle 0.
            const engine::Vec2 unit = snapped.x != 0.0f   ? engine::Vec2(snapped.x > 0 ? 1 : -1, 0)
                                      : snapped.y != 0.0f ? engine::Vec2(0, snapped.y > 0 ? 1 : -1)
                                                          : engine::Vec2(1, 0);
            // With speed 100, dt 0.02 and a direction of (-0.8, 0.3), the snapped unit is (-1, 0)
            // and the step (2, 0). The length of the input vector plays no part.
            step = unit * -(_speed * dt);
            if (_dashTimer > 0.0f) {
                step *= _property->dashScale;
            }
            // Building the track animation formats its frame names; leave it while it runs.
            if (!_moveAnimating) {
                playMoveAction();
            }
            break;
        }
        case CMD_TURN:
            disposeDirParam(snapped, target);
            break;
        case CMD_FIRE:
            return doFire();
        case CMD_DASH:
            return doDash();
        default:
            break;
    }
    _targetRotation = target;
    _rotateStep = getRotation() > target ? -kRotateStep : kRotateStep;
    // Angles more than 180 apart would be turned the long way round: from 180 to -90 is 270 by
    // steps but a quarter turn in fact. The body jumps to the target instead.
    if (std::fabs(getRotation() - target) > 180.0f) {
        _rotateStep = 0.0f;
        setRotation(target);
    }
    const int blocked = _owner ? _owner->moveCollisionByTank(this, step) : 0;
    if (blocked == 0 && _dashTimer > 0.0f && _ghostCooldown <= 0.0f) {
        // Ghosts mark a dash that is really moving, at most one per 0.15 s; a blocked tank leaves
        // none.
        _ghostCooldown = kGhostInterval;
        ShadowUtil::addGhost(this);
    }
    if (getInfoBar()) {
        getInfoBar()->setPosition(getPosition());
    }
    return blocked != 0;
}

bool Tank::doFire() {
    if (_fireCooldown > 0.0f) {
        return false;
    }
    // The bullet takes the body's current angle, so a shot is refused until the turn is complete.
    if (_rotateStep != 0.0f && getRotation() != _targetRotation) {
        return false;
    }
    // This value is not counted down: it stays above 0, which blocks firing, until the wait
    // started below sets it to 0.
    _fireCooldown = _property->attCD;
    _reload.run(this, _property->attCD);
    if (_owner) {
        _owner->spawnBullet(getUserID(), getObjLevel(), getPosition(), getRotation(), getCamp());
    }
    playSound(AUDIO_SHOOT);
    return true;
}

bool Tank::doDash() {
    if (_dashCooldown > 0.0f) {
        return false;
    }
    // Both timers start together, so the cooldown includes the dash: with dashCD 5 and dashTime 1,
    // the next dash is possible 4 s after this one ends.
    _dashCooldown = _property->dashCD;
    _dashTimer = _property->dashTime;
    return true;
}

void Tank::playSound(int type) const {
    const float volume = _owner ? _owner->getSoundVolume(getPosition()) : 0.0f;
    if (volume != 0.0f) {
        SimpleAudio::getInstance()->playAudioEffectByType(static_cast<E_AUDIO_EFFECT_TYPE>(type),
                                                          volume, false);
    }
}

int Tank::eatPowerObject() {
    if (!getIsValid()) {
        return 0;
    }
    // With needPower 3, pickups leave 2, 1 and 0, and the third upgrades; the new record then
    // refills the counter. At the highest level doUpgrade does nothing, so the counter stays at 0
    // and the pickup is still consumed.
    if (--_powerLeft < 1) {
        _powerLeft = 0;
        doUpgrade(1);
    }
    return 1;
}

void Tank::doUpgrade(int step) {
    const int level = getObjLevel() + step;
    if (level < 1 || level > kMaxLevel) {
        return;
    }
    if (step > 0) {
        playSound(AUDIO_UPGRADE);
    }
    // Loading the record also restores full life and restarts the experience count.
    initData(level);
}

void Tank::eatMedikitObject(int amount) {
    setLife(std::min(getLife() + amount, _property->life));
    if (getInfoBar()) {
        getInfoBar()->setLife(getLife());
    }
}

int Tank::hurt(int damage) {
    // During the pause the damage is dropped, not saved up. getInvincible is not consulted here.
    if (_hurtCooldown > 0.0f) {
        return getLife();
    }
    setLife(std::max(getLife() - damage, 0));
    if (getInfoBar()) {
        getInfoBar()->setLife(getLife());
    }
    _hurtCooldown = kHurtPause;
    _hurtPause.run(this, kHurtPause);
    return getLife();
}

void Tank::destroy(bool removeLater) {
    if (!getIsValid()) {
        return;
    }
    // Cleared first, so a second call returns at once and commands stop.
    setIsValid(false);
    _body->stopAllActions();
    setLocalZOrder(-1);
    grayBody();
    _body->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeOut::create(1.0f)));
    if (getInfoBar()) {
        getInfoBar()->setLife(0);
    }
    if (removeLater) {
        // The 2 s match the body's delay and fade of 1 s each. The info bar is taken away
        // separately, and RemoveSelf comes last because the callback still uses the tank.
        runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                           engine::CallFunc::create([this] {
                                               if (getInfoBar()) {
                                                   getInfoBar()->removeFromParent();
                                                   setInfoBar(nullptr);
                                               }
                                           }),
                                           engine::RemoveSelf::create()));
    }
}

void Tank::grayBody() {
    _body->setVisible(false);
    engine::Sprite* wreck = engine::Sprite::createWithSpriteFrameName(bodyFrameName());
    if (!wreck) {
        return;
    }
    Util::graySprite(wreck);
    wreck->setPosition(_body->getPosition());
    wreck->setRotation(_body->getRotation());
    addChild(wreck);
}

void Tank::playMoveAction() {
    // Set even when no animation could be made, so a moving tank does not try to build one each
    // frame.
    _moveAnimating = true;
    if (!_trackAction) {
        if (engine::Animate* pass = makeTrackPass()) {
            _trackAction.reset(engine::RepeatForever::create(pass));
        }
    }
    // A target means the action is already running; it is started only when it has none.
    if (_trackAction && _trackAction->getTarget() == nullptr) {
        _body->runAction(_trackAction.get());
    }
}

engine::Animate* Tank::makeTrackPass() const {
    return AnimationUtil::getTankMoveAction(_skinIndex, getObjLevel());
}

void Tank::resetTrackAnimation() {
    stopMoveAnimation();
    _trackAction.reset();
}

int Tank::getBulletRadius() const {
    return _property->bulletRadius;
}

int Tank::getOutPowerNum() const {
    return _property->outPower;
}

int Tank::getBaseLife() const {
    return _property->life;
}

float Tank::getDashCDTimePercentage() const {
    // Counts down from 100 right after a dash to 0 when ready: 2 s left of 8 give 25.
    return _property->dashCD > 0.0f ? _dashCooldown / _property->dashCD * 100.0f : 0.0f;
}

float Tank::getExpScale() const {
    // With needPower 5 and 2 still to collect, the share is 3 / 5 = 0.6.
    return _property->needPower > 0 ? static_cast<float>(_property->needPower - _powerLeft) /
                                          static_cast<float>(_property->needPower)
                                    : 0.0f;
}

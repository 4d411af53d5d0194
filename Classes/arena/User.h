#pragma once

#include <string>

#include "app/BulletType.h"
#include "data/EncryptValue.h"
#include "engine/base/Ref.h"

class MovingObject;

// One participant of a battle: the player or a computer tank. The record outlives its tank, so
// names, scores and ammunition survive a respawn. Computer participants derive from it and
// drive their tank from `tick`.
class User : public engine::Ref {
public:
    static User* create();
    ~User() override = default;

    // Called once a frame by the registry; the player's record does nothing here.
    virtual void tick(float dt);

    virtual unsigned getUID() const { return _uid; }
    virtual void setUID(unsigned uid) { _uid = uid; }
    virtual const std::string& getName() const { return _name; }
    virtual void setName(const std::string& name) { _name = name; }
    // The participant's tank, or null while it has none. Not owned.
    virtual MovingObject* getMovingObject() const { return _movingObject; }
    virtual void setMovingObject(MovingObject* object) { _movingObject = object; }
    virtual int getRank() const { return _rank; }
    virtual void setRank(int rank) { _rank = rank; }
    virtual int getKills() const { return _kills; }
    virtual void setKills(int kills) { _kills = kills; }
    virtual int getDeaths() const { return _deaths; }
    virtual void setDeaths(int deaths) { _deaths = deaths; }
    virtual int getKDA() const { return _kda; }
    virtual void setKDA(int kda) { _kda = kda; }
    virtual bool getNeedRemove() const { return _needRemove; }
    virtual void setNeedRemove(bool needRemove) { _needRemove = needRemove; }
    virtual int getCombo() const { return _combo; }
    virtual void setCombo(int combo) { _combo = combo; }
    virtual EBulletType getCurBulletType() const { return _curBulletType; }
    virtual void setCurBulletType(EBulletType type) { _curBulletType = type; }

    void setScore(int score) { _score.setValue(score); }
    int getScore() const { return _score.getValue(); }
    void addScore(int score) { _score.offset(score); }

    // Kills over deaths (kills alone without deaths, minus the deaths without kills); the
    // stored kda is the value cut towards zero.
    float calBattleKDA();

    // Owned plus picked-up rounds; 0 for a type that does not exist.
    int getBulletCount(EBulletType type) const;
    int getOwnerBulletCount(EBulletType type) const;
    void setOwnerBulletCount(EBulletType type, int count);
    int getTempBulletCount(EBulletType type) const;
    void addTempBulletCount(EBulletType type, int count);
    // Whether a shot of this type can be fired; when not, the selection falls back to the
    // ordinary bullet.
    bool checkValidBulletType(EBulletType type);
    // Spends one round of the selected special ammunition (picked-up rounds first). False when
    // none was left; spending the last one also falls back to the ordinary bullet.
    bool useBullet();

protected:
    User() = default;

private:
    unsigned _uid = 0;
    std::string _name;
    // An observer, not an owner: the map's world node holds the tank, and the world clears
    // this (destroyTank) before the tank leaves it.
    MovingObject* _movingObject = nullptr;
    int _rank = 0;
    int _kills = 0;
    int _deaths = 0;
    int _kda = 0;
    bool _needRemove = false;
    int _combo = 0;
    EBulletType _curBulletType = BULLET_ORDINARY;
    EncryptValue _score;
    int _ownerBulletCount[kBulletTypeCount] = {};
    int _tempBulletCount[kBulletTypeCount] = {};
};

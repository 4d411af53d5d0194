#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scene/Node.h"

class InfoBarNode;

// What a battle object is; the world layer's collision code branches on it.
enum eMOType {
    MO_TANK = 0,
    MO_BULLET = 1,
    MO_ITEM = 2,  // experience pickups, health packs, coin crates
    MO_BULLET_BOX = 3,
    MO_NONE = 4,
};

// Every object that lives on the battlefield: tanks, bullets, pickups and crates. It carries
// what the collision and kill code needs to know of any of them.
class MovingObject : public engine::Node {
public:
    // Objects of equal camp are allies.
    static constexpr uint64_t kNoCamp = ~uint64_t{0};

    virtual bool getIsValid() const { return _isValid; }
    virtual void setIsValid(bool valid) { _isValid = valid; }
    virtual int getLife() const { return _life; }
    virtual void setLife(int life) { _life = life; }
    virtual int getMaxLife() const { return _maxLife; }
    virtual void setMaxLife(int maxLife) { _maxLife = maxLife; }
    virtual float getCollisionR() const { return _collisionR; }
    virtual void setCollisionR(float radius) { _collisionR = radius; }
    virtual uint64_t getCamp() const { return _camp; }
    virtual void setCamp(uint64_t camp) { _camp = camp; }
    virtual int getObjLevel() const { return _objLevel; }
    virtual void setObjLevel(int level) { _objLevel = level; }
    virtual eMOType getMOType() const { return _moType; }
    virtual void setMOType(eMOType type) { _moType = type; }
    virtual unsigned getUserID() const { return _userID; }
    virtual void setUserID(unsigned userID) { _userID = userID; }
    // The name and life bar floating above a tank; it lives in the world layer, not here.
    virtual InfoBarNode* getInfoBar() const { return _infoBar; }
    virtual void setInfoBar(InfoBarNode* bar) { _infoBar = bar; }
    virtual int getScore() const { return _score; }
    virtual void setScore(int score) { _score = score; }
    // Death or collection; each kind of object decides what that means.
    virtual void destroy(bool /*removeLater*/) {}

    bool checkCamp(const MovingObject* other) const { return other && _camp == other->_camp; }

    // Where a contact grid of the world keeps the object, so that it is found there without a
    // search; the grid's own to read and write.
    struct GridPlace {
        static constexpr uint64_t kNoGrid = 0;
        uint64_t grid = kNoGrid;
        size_t cell = 0;
        size_t index = 0;
        uint64_t serial = 0;
    };
    GridPlace& getGridPlace() { return _gridPlace; }

protected:
    MovingObject() = default;

private:
    bool _isValid = false;
    int _life = 1;
    int _maxLife = 0;
    float _collisionR = 0.0f;
    uint64_t _camp = kNoCamp;
    int _objLevel = 1;
    eMOType _moType = MO_NONE;
    unsigned _userID = 0;
    InfoBarNode* _infoBar = nullptr;
    int _score = 0;
    GridPlace _gridPlace;
};

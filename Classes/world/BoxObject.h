#pragma once

#include "world/PickupObject.h"

// What a coin crate holds; every crate holds coins.
enum eBoxSubType {
    BOX_SUB_COIN = 1,
};

// A coin crate of level mode's award stages: the first bullet opens it to a spinning coin,
// which a tank then takes.
class BoxObject : public PickupObject {
public:
    static constexpr int kClosed = 0;
    static constexpr int kOpen = 1;

    static BoxObject* create(WorldOwner* owner);
    bool init() override;

    using PickupObject::destroy;
    // Opens a closed crate; removes an open one.
    void destroy() override;

    virtual int getOpenStatus() const { return _openStatus; }
    virtual void setOpenStatus(int status) { _openStatus = status; }
    virtual eBoxSubType getSubType() const { return _subType; }
    virtual void setSubType(eBoxSubType type) { _subType = type; }

protected:
    explicit BoxObject(WorldOwner* owner) : PickupObject(owner, MO_ITEM) {}

private:
    int _openStatus = kClosed;
    eBoxSubType _subType = BOX_SUB_COIN;
};

#pragma once

#include "app/BulletType.h"
#include "engine/base/Retained.h"
#include "world/PickupObject.h"

// An ammunition crate of the arena: one round of a random special kind, on the map for at most
// 10 seconds and blinking through its last 3.
class BulletBoxObject : public PickupObject {
public:
    static constexpr float kLifeSeconds = 10.0f;
    static constexpr float kBlinkSeconds = 3.0f;

    static BulletBoxObject* create(WorldOwner* owner);
    bool init() override;

    // Counts the crate's time down; at the end its life is 0 and the arena removes it.
    void tick(float dt) override;

    EBulletType getBulletKind() const { return _bulletKind; }
    float getTimeLeft() const { return _timeLeft; }
    bool isBlinking() const { return _blinking; }

protected:
    explicit BulletBoxObject(WorldOwner* owner) : PickupObject(owner, MO_BULLET_BOX) {}

private:
    EBulletType _bulletKind = BULLET_BOOM;
    float _timeLeft = kLifeSeconds;
    bool _blinking = false;
    engine::Retained<engine::Action> _blink;
};

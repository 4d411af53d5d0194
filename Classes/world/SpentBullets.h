#pragma once

#include <vector>

#include "app/BulletType.h"
#include "engine/base/Retained.h"
#include "world/Bullet.h"

class WorldOwner;

// The bullets a world has seen end, kept to fly again for it: a battle fires thousands, and
// each new one would make a node, its picture and their entries in the engine's books.
class SpentBullets {
public:
    // Keeps a bullet that was destroyed and has left the map.
    void keep(Bullet* bullet);
    // As Bullet::create: a kept bullet made ready to fly when one is free (nothing else holds it
    // any more, so the frame that destroyed it has let go of it), a new one otherwise; null when
    // neither can be made.
    Bullet* take(WorldOwner* owner, int level, EBulletType type);

private:
    std::vector<engine::Retained<Bullet>> _kept;
};

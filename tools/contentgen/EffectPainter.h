#pragma once

#include "Canvas.h"

namespace gen {

// Shots in flight, drawn flying up.
Canvas paintTankBullet(int level);  // 1 to 5: each level hotter and heavier
Canvas paintBoomShell();
Canvas paintDoubleShell();
Canvas paintLaserBolt();

// Frame animations: hit sparks (1 to 4), muzzle flash pointing up (1 to 3), explosion (1 to 6).
Canvas paintHitSpark(int frame);
Canvas paintMuzzleFlash(int frame);
Canvas paintExplosion(int frame);

}  // namespace gen

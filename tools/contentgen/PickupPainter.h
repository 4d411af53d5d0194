#pragma once

#include "Canvas.h"

namespace gen {

Canvas paintPowerPickup();  // experience: a glowing gem with an up-chevron
Canvas paintHealthPack();
Canvas paintCoinCrate();
Canvas paintCoin(int frame);  // 1 face on, 2 half turned, 3 edge on

// Ammunition icons: 0 ordinary, 1 explosive, 2 double, 3 laser; a round badge each.
Canvas paintAmmoIcon(int kind);
Canvas paintInfinity();

}  // namespace gen

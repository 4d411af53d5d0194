#pragma once

#include "Canvas.h"
#include "Color.h"

namespace gen {

// The colour scheme of one tank skin.
struct TankLook {
    Rgb body;              // hull and turret
    Rgb accent;            // stripe and emblem
    Rgb barrel;            // gun metal
    bool hostile = false;  // level-mode enemies: chamfered hulls and red sights
};

// The seven skins the player can own (index = skin number) and the enemy kinds of level mode
// (index = skin number of the level-tank table, 1 and up).
const TankLook& playerSkin(int skin);
const TankLook& enemySkin(int skin);
constexpr int kPlayerSkinCount = 7;
constexpr int kEnemySkinCount = 5;

// Size of a tank picture of a picture level (1 to 5): bigger levels are bigger machines.
int tankFrameWidth(int level);
int tankFrameHeight(int level);

// A tank seen from above pointing up, turret centred on the picture so that it turns about its
// turret. Each level adds armour and guns; trackFrame 1 or 2 shifts the tread links so that two
// frames in turn make the tracks roll.
Canvas paintTank(const TankLook& look, int level, int trackFrame);

}  // namespace gen

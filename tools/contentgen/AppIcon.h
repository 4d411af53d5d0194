#pragma once

#include <string>

#include "Canvas.h"

namespace gen {

// The game's icon for a phone's home screen and the browser's tab: the player's first tank on
// the battlefield's ground, on a square of `size` pixels. The tank stays inside the middle
// four fifths, so a launcher that crops the icon to a circle or a rounded square cuts no gun.
Canvas paintAppIcon(int size);
// The icons the web app manifest names, "icon-192.png" and "icon-512.png", into `folder`.
bool writeAppIcons(const std::string& folder);

}  // namespace gen

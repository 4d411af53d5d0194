#pragma once

#include "Canvas.h"
#include "Font.h"

namespace gen {

Canvas paintJoystickThumb();
Canvas paintJoystickPad();
Canvas paintBar(int width, int height, bool experience);  // fill of the life or experience bar
Canvas paintBarPad();
Canvas paintHeart(bool full);
Canvas paintRadarPad();
Canvas paintRadarDot();
Canvas paintRadarPlayer();
Canvas paintRankBoard(const Font& font);
Canvas paintRankHighlight();
Canvas paintNamePad();

}  // namespace gen

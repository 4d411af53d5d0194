#pragma once

#include <string>

#include "Canvas.h"
#include "Color.h"
#include "Font.h"

namespace gen {

Canvas paintTitle(const Font& font);  // "KORVANE"
Canvas paintModeButton(const Font& font, const std::string& word, Rgb colour, bool arena);
// The lifetime board of the home scene: kills and deaths with their rank sums.
Canvas paintHomeScoreBoard();
// The result board of an arena battle, titled after its rule set.
Canvas paintResultBoard(const Font& font, const std::string& title);
Canvas paintModeBanner(const Font& font, const std::string& title, Rgb colour);
Canvas paintStatIcon(int which);  // 0 kills, 1 deaths, 2 rank
Canvas paintStamp(const Font& font, const std::string& word, Rgb colour);
Canvas paintMedal(int grade);  // 1 bronze, 2 silver, 3 gold

}  // namespace gen

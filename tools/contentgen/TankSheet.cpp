#include "TankSheet.h"

#include <cmath>
#include <string>

#include "Draw.h"
#include "TankPainter.h"

namespace gen {

namespace {
Canvas paintOwnTankTip() {
    // Drawn pointing up; the game turns it over so that it points down at the player's tank.
    Canvas c(44, 40);
    arrowheadPath(c.cr(), 44, 40, 4);
    fillGradientOutlined(c.cr(), 4, 36, pal::yellow, pal::orange, 3);
    return c;
}
}  // namespace

SpriteSheet buildTankSheet() {
    SpriteSheet sheet("tankSheet");
    for (int skin = 0; skin < kPlayerSkinCount; ++skin) {
        for (int level = 1; level <= 5; ++level) {
            for (int frame = 1; frame <= 2; ++frame) {
                sheet.add("tank_skin_" + std::to_string(skin) + "_" + std::to_string(level) + "_" +
                              std::to_string(frame) + ".png",
                          paintTank(playerSkin(skin), level, frame));
            }
        }
    }
    // Enemy kind k is drawn with the machinery of picture level k: rising danger, rising bulk.
    for (int skin = 1; skin <= kEnemySkinCount; ++skin) {
        for (int frame = 1; frame <= 2; ++frame) {
            sheet.add("e" + std::to_string(skin) + "_3_" + std::to_string(frame) + ".png",
                      paintTank(enemySkin(skin), skin, frame));
        }
    }
    sheet.add("own_tank_tip.png", paintOwnTankTip());
    return sheet;
}

}  // namespace gen

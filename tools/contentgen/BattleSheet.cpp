/*
 * Paints the battlefield's small pictures and files them in one SpriteSheet under fixed names,
 * which are the keys for finding a frame later.
 */
#include "BattleSheet.h"

#include <string>

#include "EffectPainter.h"
#include "PickupPainter.h"

namespace gen {

namespace {
// Joins without zero padding: numbered("game_coin_", 2) gives "game_coin_2.png".
std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n) + ".png";
}
}  // namespace

SpriteSheet buildBattleSheet() {
    SpriteSheet sheet("shadowSheet");
    // Numbering starts at 1 in the names and in the painters alike; the bounds here and for the
    // sparks, flashes and explosions match the ranges EffectPainter.h gives.
    for (int level = 1; level <= 5; ++level) {
        sheet.add(numbered("game_tank_bullet_lv", level), paintTankBullet(level));
    }
    sheet.add("b_game_boom.png", paintBoomShell());
    sheet.add("b_game_double.png", paintDoubleShell());
    sheet.add("b_game_laser.png", paintLaserBolt());
    for (int i = 1; i <= 4; ++i)
        sheet.add(numbered("game_hurt_", i), paintHitSpark(i));
    for (int i = 1; i <= 3; ++i)
        sheet.add(numbered("game_fire_", i), paintMuzzleFlash(i));
    for (int i = 1; i <= 6; ++i)
        sheet.add(numbered("game_boom_", i), paintExplosion(i));
    sheet.add("game_power.png", paintPowerPickup());
    sheet.add("item_hp_up.png", paintHealthPack());
    sheet.add("game_box.png", paintCoinCrate());
    for (int i = 1; i <= 3; ++i)
        sheet.add(numbered("game_coin_", i), paintCoin(i));
    return sheet;
}

}  // namespace gen

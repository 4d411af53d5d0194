#include "UiSheet.h"

#include "Draw.h"
#include "HudPainter.h"
#include "PickupPainter.h"
#include "UiKit.h"

namespace gen {

SpriteSheet buildUiSheet(const Font& font) {
    SpriteSheet sheet("uiSheet");
    sheet.add("ui_wasd.png", paintJoystickThumb());
    sheet.add("ui_wasd_pad4.png", paintJoystickPad());
    sheet.add("btn_speed_up.png", paintIconButton(170, 170, pal::blue, Icon::Dash, true));
    sheet.add("ui_btn_fire.png", paintIconButton(230, 230, pal::red, Icon::Crosshair, true));
    sheet.add("btn_pause.png", paintIconButton(100, 100, pal::steelDark, Icon::Pause, false));
    // Nine-slice pads: their insets are fixed by the game, so corners stay inside them.
    sheet.add("level_pad.png", paintPanel(82, 74, pal::panel, pal::orange, 18, 0.9));
    sheet.add("exp_hp_pad.png", paintBarPad());
    sheet.add("exp_bar.png", paintBar(36, 16, true));
    sheet.add("hp_bar.png", paintBar(36, 16, false));
    sheet.add("heart.png", paintHeart(true));
    sheet.add("heart_hurt.png", paintHeart(false));
    sheet.add("ui_radar_pad.png", paintRadarPad());
    sheet.add("ui_radar_em.png", paintRadarDot());
    sheet.add("ui_radar_player.png", paintRadarPlayer());
    sheet.add("ui_gaming_rank.png", paintRankBoard(font));
    sheet.add("player_name_pad.png", paintRankHighlight());
    sheet.add("ui_pad_white.9.png", paintPanel(36, 36, pal::cream, hex(0xbfb393), 13));
    sheet.add("ui_pad_color.9.png", paintPanel(36, 36, pal::orange, pal::yellow, 13));
    sheet.add("ui_name_pad.png", paintNamePad());
    sheet.add("ui_btn_rename.png", paintIconButton(100, 100, pal::green, Icon::Pencil, true));
    // The home scene's second row sits its own height below the mode buttons plus 20, so it
    // stays clear of them only while it is at most 40 shorter than they are.
    sheet.add("ui_btn_rank.png", paintIconButton(130, 130, pal::purple, Icon::Trophy, true));
    sheet.add("ui_btn_rate.png", paintIconButton(130, 130, pal::orange, Icon::Star, true));
    sheet.add("ui_btn_share.png", paintIconButton(130, 130, pal::blue, Icon::Share, true));
    sheet.add("btn_change_skin.png", paintIconButton(130, 130, pal::green, Icon::Tank, true));
    sheet.add("ui_btn_shop_bullet.png", paintIconButton(130, 130, pal::red, Icon::Shell, true));
    sheet.add("ui_btn_back.png", paintIconButton(130, 130, pal::steelDark, Icon::Back, true));
    sheet.add("ui_btn_add.png", paintIconButton(90, 90, pal::green, Icon::Plus, true));
    sheet.add("ui_btn_subtract.png", paintIconButton(90, 90, pal::red, Icon::Minus, true));
    sheet.add("ui_btn_buy.png", paintWordButton(font, 240, 80, pal::orange, "BUY", 40));
    // The ammunition icons stand on the bullet buttons, so on the buttons' sheet they draw in
    // the same batch as the rest of the HUD.
    const char* ammo[4] = {"b_ordinarily.png", "b_boom.png", "b_double.png", "b_laser.png"};
    for (int kind = 0; kind < 4; ++kind)
        sheet.add(ammo[kind], paintAmmoIcon(kind));
    sheet.add("infinite.png", paintInfinity());
    return sheet;
}

}  // namespace gen

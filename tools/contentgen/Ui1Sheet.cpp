/*
 * Paints the pictures of the menus and result boards and collects them, each under its file name,
 * in one sprite sheet returned by value. The font goes only to the painters that letter a word.
 * Nothing is written to disk here; main.cpp calls write() on the result.
 */
#include "Ui1Sheet.h"

#include <string>

#include "MenuPainter.h"
#include "UiKit.h"

namespace gen {

SpriteSheet buildUi1Sheet(const Font& font) {
    SpriteSheet sheet("ui1Sheet");
    sheet.add("ui_game_title.png", paintTitle(font));
    sheet.add("ui_btn_challenge.png", paintModeButton(font, "STAGES", pal::green, false));
    sheet.add("ui_btn_vs.png", paintModeButton(font, "ARENA", pal::orange, true));
    sheet.add("ui_paly_5m_score_pad.png", paintHomeScoreBoard());
    sheet.add("ui_game_over_5m.png", paintModeBanner(font, "5:00 BATTLE", pal::orange));
    sheet.add("ui_game_over_no_limit.png", paintModeBanner(font, "SURVIVAL", pal::purple));
    sheet.add("ui_game_over_5m_score_pad_plus.png", paintResultBoard(font, "5:00 BATTLE"));
    sheet.add("ui_game_over_no_limit_score_pad_plus.png", paintResultBoard(font, "SURVIVAL"));
    sheet.add("ui_game_over_kill.png", paintStatIcon(0));
    sheet.add("ui_game_over_dead.png", paintStatIcon(1));
    sheet.add("ui_game_over_rank.png", paintStatIcon(2));
    sheet.add("lb_mission_complete.png", paintStamp(font, "CLEARED", pal::greenDark));
    sheet.add("lb_mission_failed.png", paintStamp(font, "FAILED", pal::redDark));
    // The same number names the file and picks the picture, giving medal_1.png to medal_3.png.
    for (int grade = 1; grade <= 3; ++grade) {
        sheet.add("medal_" + std::to_string(grade) + ".png", paintMedal(grade));
    }
    // These four share one size, and false asks for the slab shape: corner radius 120 * 0.22 =
    // 26.4, icon size 120 * 0.62 = 74.4.
    sheet.add("ui_btn_back_plus.png", paintIconButton(220, 120, pal::steelDark, Icon::Home, false));
    sheet.add("ui_btn_replay_plus.png",
              paintIconButton(220, 120, pal::orange, Icon::Replay, false));
    sheet.add("ui_btn_play_plus.png", paintIconButton(220, 120, pal::green, Icon::Play, false));
    sheet.add("ui_btn_share_plus.png", paintIconButton(220, 120, pal::blue, Icon::Share, false));
    return sheet;
}

}  // namespace gen

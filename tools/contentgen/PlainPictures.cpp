/*
 * Paints the pictures that are kept as separate PNG files and writes them below a given root
 * folder, with the drawing itself left to the painter functions. The result of the writes is
 * gathered in one flag, with the new write to the left of "&&", so a failed file makes the
 * function return false but does not stop the files after it.
 */
#include "PlainPictures.h"

#include "DialogPainter.h"
#include "TerrainPainter.h"
#include "UiKit.h"

namespace gen {

bool writeTerrainPictures(const std::string& root) {
    const std::string res = root + "/res/";
    // The tile set lies beside the maps, while the pictures below go to "res/".
    bool ok = paintTileset().writePng(root + "/maps/tiles.png");
    ok = paintGround().writePng(res + "game_land.png") && ok;
    ok = paintFramePiece(Side::Top).writePng(res + "game_map_top.png") && ok;
    ok = paintFramePiece(Side::Down).writePng(res + "game_map_down.png") && ok;
    ok = paintFramePiece(Side::Left).writePng(res + "game_map_left.png") && ok;
    ok = paintFramePiece(Side::Right).writePng(res + "game_map_right.png") && ok;
    // The first flag selects the right side and the second the top, so (false, true) is the left
    // top corner.
    ok = paintFrameCorner(false, true).writePng(res + "game_map_left_top.png") && ok;
    ok = paintFrameCorner(true, true).writePng(res + "game_map_right_top.png") && ok;
    ok = paintFrameCorner(false, false).writePng(res + "game_map_left_down.png") && ok;
    ok = paintFrameCorner(true, false).writePng(res + "game_map_right_down.png") && ok;
    return ok;
}

bool writeDialogPictures(const std::string& root, const Font& font) {
    const std::string res = root + "/res/";
    bool ok =
        paintWordButton(font, 240, 110, pal::red, "LEAVE", 42).writePng(res + "ui_btn_exit.png");
    ok = paintWordButton(font, 240, 110, pal::green, "RESUME", 38)
             .writePng(res + "ui_btn_close.png") &&
         ok;
    ok = paintRatePad(font).writePng(res + "ui_rate_pad.png") && ok;
    ok = paintWordButton(font, 280, 100, pal::orange, "RATE", 44)
             .writePng(res + "ui_btn_rate.png") &&
         ok;
    ok = paintIconButton(84, 84, pal::red, Icon::Cross, true)
             .writePng(res + "ui_btn_rate_close.png") &&
         ok;
    // The mock-up of the battle draws this pad sliced with borders of 27 pixels, so a change to
    // its edges affects that call too.
    ok = paintKillPad().writePng(res + "ui_kill_pad.9.png") && ok;
    return ok;
}

bool writeMutedMark(const std::string& root) {
    return paintIconButton(84, 84, pal::steelDark, Icon::Muted, true)
        .writePng(root + "/res/ui_sound_off.png");
}

}  // namespace gen

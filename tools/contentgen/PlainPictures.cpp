#include "PlainPictures.h"

#include "TerrainPainter.h"

namespace gen {

bool writeTerrainPictures(const std::string& root) {
    const std::string res = root + "/res/";
    bool ok = paintTileset().writePng(root + "/maps/tiles.png");
    ok = paintGround().writePng(res + "game_land.png") && ok;
    ok = paintFramePiece(Side::Top).writePng(res + "game_map_top.png") && ok;
    ok = paintFramePiece(Side::Down).writePng(res + "game_map_down.png") && ok;
    ok = paintFramePiece(Side::Left).writePng(res + "game_map_left.png") && ok;
    ok = paintFramePiece(Side::Right).writePng(res + "game_map_right.png") && ok;
    ok = paintFrameCorner(false, true).writePng(res + "game_map_left_top.png") && ok;
    ok = paintFrameCorner(true, true).writePng(res + "game_map_right_top.png") && ok;
    ok = paintFrameCorner(false, false).writePng(res + "game_map_left_down.png") && ok;
    ok = paintFrameCorner(true, false).writePng(res + "game_map_right_down.png") && ok;
    return ok;
}

}  // namespace gen

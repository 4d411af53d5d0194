#pragma once

#include "Canvas.h"

namespace gen {

constexpr int kTile = 30;
constexpr int kTilesetColumns = 10;
constexpr int kTilesetRows = 2;

// The one tile set of every map: 20 tiles of 30 pixels, GID 1 at the top left, ten to a row.
// GIDs 1-2 and 11-12 open ground, 3-4 and 13-14 solid, 5-6 and 15-16 breakable, 7-10 and 17-20
// the canopy quarters of two trees (top left, top right, bottom left, bottom right).
Canvas paintTileset();

// The ground under everything repeats every kGroundPeriod pixels, so that it tiles without
// seams at arena and stage chunk sizes alike. Its picture is one period inside a border of one
// pixel that wraps round (each border pixel is the one of the opposite edge), for the game to
// repeat it with smooth sampling across the seams.
constexpr int kGroundPeriod = 120;
Canvas paintGround();
// Fills the current clip of `cr` with the pattern of `ground` (a picture paintGround made),
// a period starting at the user-space origin.
void paintGroundPattern(cairo_t* cr, cairo_surface_t* ground);

// The wall around the arena: 60-pixel pieces whose inner edge faces the battlefield.
enum class Side { Top, Down, Left, Right };
Canvas paintFramePiece(Side side);
Canvas paintFrameCorner(bool right, bool top);

}  // namespace gen

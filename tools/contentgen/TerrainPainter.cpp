/*
 * Draws the terrain art with cairo: the tile set that maps index by GID, the repeating ground and
 * the pieces of the arena wall. Each tile painter works in its own 30-pixel space from (0, 0);
 * paintTile and paintTreeTiles move that space onto the GID's cell, clip to it and restore the
 * context, so painters may overdraw their edges and leave line settings behind. Scattered detail
 * comes from generators with fixed seeds, so the order and number of draws are part of the
 * picture. paintGround makes a bordered picture that paintGroundPattern later repeats without its
 * border.
 */
#include "TerrainPainter.h"

#include <cmath>

#include "Draw.h"
#include "Rng.h"

namespace gen {

namespace {

using TilePainter = void (*)(cairo_t*);

// Scatters `count` dots with centres anywhere in the tile and radii from half of `size` up to
// `size`. A dot near an edge spills over it and relies on the caller's clip. An extra draw inside
// the loop would move every later dot.
void speckle(cairo_t* cr, uint32_t seed, int count, Rgb c, double alpha, double size) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // One draw per statement: the order of a call's arguments differs between compilers.
        const double x = rng.range(0, kTile), y = rng.range(0, kTile);
        const double r = rng.range(size * 0.5, size);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColor(cr, c, alpha);
        cairo_fill(cr);
    }
}

void dirtRoad(cairo_t* cr) {
    setColor(cr, hex(0xb59e6a));
    cairo_paint(cr);
    speckle(cr, 3, 14, hex(0x8e7a4e), 0.6, 1.6);
    speckle(cr, 4, 8, hex(0xd8c592), 0.7, 1.2);
}

void pavement(cairo_t* cr) {
    setColor(cr, hex(0x8f8a80));
    cairo_paint(cr);
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 3; ++i) {
            // The upper row starts at -5 and the lower at 0, which staggers the joints by half a
            // slab; the first upper slab is cut by the tile's left edge.
            double x = i * 10 + (j % 2) * 5 - 5;
            roundedRect(cr, x + 1, j * 15 + 1, 9, 13, 2.5);
            setColor(cr, j % 2 ? hex(0xa8a396) : hex(0x9e998c));
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, 25, 16, 5, 13);
    setColor(cr, hex(0xa8a396));
    cairo_fill(cr);
}

void steelPlate(cairo_t* cr) {
    roundedRect(cr, 0.5, 0.5, 29, 29, 3);
    fillGradientOutlined(cr, 0, 30, hex(0xb3bcc7), hex(0x6b7582), 1.5);
    cairo_rectangle(cr, 5, 5, 20, 20);
    setColor(cr, hex(0x56606c), 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (double x : {4.0, 26.0}) {
        for (double y : {4.0, 26.0}) {
            cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
            setColor(cr, hex(0xe6ebf0));
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, 8, 9);
    cairo_line_to(cr, 14, 9);
    setColor(cr, pal::white, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Solid tiles are cool blue-greys and breakable ones warm reds and browns, so that a player
// tells at a glance what a shot will open.
void concrete(cairo_t* cr) {
    cairo_rectangle(cr, 0.5, 0.5, 29, 29);
    fillGradientOutlined(cr, 0, 30, hex(0x8a94a2), hex(0x5a6372), 1.5);
    speckle(cr, 7, 10, hex(0x465060), 0.5, 1.3);
    // Both diagonals go into one path and one stroke, so the translucent colour is laid down once;
    // two strokes would darken the crossing.
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, 4);
    cairo_line_to(cr, 4, 26);
    setColor(cr, hex(0x3e4654), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Three courses of 10 pixels, with bricks every 15 and odd courses shifted by 7.5. In the middle
// course the brick at 23.5 runs to 36.5 and is cut at 30; the one from -6.5 to 6.5 shows the
// remainder, so equal tiles side by side join into whole bricks.
void bricks(cairo_t* cr, Rgb brick, Rgb mortar) {
    setColor(cr, mortar);
    cairo_paint(cr);
    for (int row = 0; row < 3; ++row) {
        for (int i = -1; i < 3; ++i) {
            double x = i * 15 + (row % 2) * 7.5;
            roundedRect(cr, x + 1, row * 10 + 1, 13, 8, 1.2);
            // The two halves of a brick cut by the seam get the same shade: in course 1 they are i
            // = 1 and i = -1, with sums 2 and 0. A negative odd sum leaves -1, which still counts
            // as true.
            setColor(cr, shade(brick, ((row + i) % 2) ? 0.08 : -0.05));
            cairo_fill(cr);
            cairo_rectangle(cr, x + 2, row * 10 + 1.5, 11, 1.6);
            setColor(cr, pal::white, 0.18);
            cairo_fill(cr);
        }
    }
}

void redBricks(cairo_t* cr) {
    bricks(cr, hex(0xb8553a), hex(0x6e3a2a));
}
void clayBricks(cairo_t* cr) {
    bricks(cr, hex(0xc98f45), hex(0x7a5226));
}

void planks(cairo_t* cr) {
    cairo_rectangle(cr, 0.5, 0.5, 29, 29);
    fillOutlined(cr, hex(0xa8743e), 1.5, hex(0x5a3a1c));
    for (double y : {10.0, 20.0}) {
        cairo_move_to(cr, 1, y);
        cairo_line_to(cr, 29, y);
    }
    setColor(cr, hex(0x6e4624));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (double x : {5.0, 25.0}) {
        cairo_arc(cr, x, 5, 1.3, 0, 2 * M_PI);
        // With a current point set, cairo joins this arc to the one above by a straight line. Both
        // circles start at the same x, so the line encloses no area and the fill shows two
        // separate nails.
        cairo_arc(cr, x, 25, 1.3, 0, 2 * M_PI);
        setColor(cr, hex(0x3c2a18));
        cairo_fill(cr);
    }
}

void darkGrass(cairo_t* cr) {
    setColor(cr, hex(0x5f7a3a));
    cairo_paint(cr);
    Rng rng(17);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 16; ++i) {
        double x = rng.range(2, 28), y = rng.range(4, 29);
        cairo_move_to(cr, x, y);
        const double dx = rng.range(-2, 2), dy = rng.range(3, 6);
        cairo_line_to(cr, x + dx, y - dy);
        setColor(cr, i % 2 ? hex(0x7f9c4a) : hex(0x4a6230));
        cairo_stroke(cr);
    }
}

// Lays flowers over the very same blades as the plain grass tile. They have a generator of their
// own, so changing them leaves the grass alone.
void flowerGrass(cairo_t* cr) {
    darkGrass(cr);
    Rng rng(23);
    for (int i = 0; i < 4; ++i) {
        double x = rng.range(5, 25), y = rng.range(5, 25);
        starPath(cr, x, y, 3, 1.5, 5);
        setColor(cr, i % 2 ? pal::yellow : pal::white);
        cairo_fill(cr);
    }
}

void boulder(cairo_t* cr) {
    setColor(cr, hex(0x4e5663));
    cairo_paint(cr);
    cairo_move_to(cr, 3, 20);
    cairo_curve_to(cr, 2, 8, 10, 2, 17, 3);
    cairo_curve_to(cr, 27, 4, 29, 14, 28, 20);
    cairo_curve_to(cr, 27, 28, 8, 29, 3, 20);
    fillGradientOutlined(cr, 2, 29, hex(0xa2abb6), hex(0x5d6672), 1.8);
    cairo_move_to(cr, 9, 9);
    cairo_curve_to(cr, 12, 6, 16, 6, 18, 7);
    setColor(cr, pal::white, 0.5);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void hazardBarrier(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 30, 30);
    setColor(cr, hex(0x2a2c30));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 2, 2, 26, 26);
    cairo_clip(cr);
    // Bands 6 wide repeat every 12 and lean 30 to the right over the tile's height. Starting at -2
    // is needed to fill the upper left: that band's foot is at -24, but its top reaches 6 to 12.
    for (int i = -2; i < 5; ++i) {
        cairo_move_to(cr, i * 12, 30);
        cairo_line_to(cr, i * 12 + 6, 30);
        cairo_line_to(cr, i * 12 + 36, 0);
        cairo_line_to(cr, i * 12 + 30, 0);
        cairo_close_path(cr);
    }
    setColor(cr, pal::yellow);
    cairo_fill(cr);
    // The clip must go before the frame is drawn: a 2-pixel stroke on this rectangle covers 0 to 2
    // and 28 to 30, all of it outside the clipped area.
    cairo_restore(cr);
    cairo_rectangle(cr, 1, 1, 28, 28);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void sandbags(cairo_t* cr) {
    setColor(cr, hex(0x7d6b48));
    cairo_paint(cr);
    for (int row = 0; row < 3; ++row) {
        for (int i = -1; i < 2; ++i) {
            double x = i * 15 + (row % 2) * 7.5;
            roundedRect(cr, x + 1, row * 10 + 0.5, 14, 9, 4);
            // The gradient is given in tile coordinates, so its ends move with the row; the last
            // row runs from 20 to 30.
            fillGradientOutlined(cr, row * 10.0, row * 10.0 + 10, hex(0xe0cc94), hex(0xb09a62), 1.2,
                                 hex(0x6a5a38));
        }
    }
}

// Two trees of 60 pixels, cut into quarters for the canopy layer.
void treeCanopy(cairo_t* cr, Rgb leaf, int quarter) {
    cairo_save(cr);
    cairo_translate(cr, -(quarter % 2) * kTile, -(quarter / 2) * kTile);
    // The seed depends on the leaf colour and not on the quarter, so all four passes scatter the
    // same specks and those on a cut line match up.
    Rng rng(static_cast<uint32_t>(leaf.r * 1000 + 5));
    glow(cr, 32, 33, 31, pal::ink, 0.35);
    const double blobs[7][3] = {{30, 30, 20}, {18, 22, 12}, {42, 20, 12}, {18, 40, 12},
                                {42, 40, 12}, {30, 14, 10}, {30, 46, 10}};
    for (const auto& b : blobs) {
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
        fillOutlined(cr, shade(leaf, -0.12), 2, shade(leaf, -0.55));
    }
    // Highlights need a second pass, or the next blob's fill would cover them. Each sits up and to
    // the left inside its blob: the one of radius 20 at (30, 30) gets a radius of 11 at (25, 25).
    for (const auto& b : blobs) {
        cairo_arc(cr, b[0] - b[2] * 0.25, b[1] - b[2] * 0.25, b[2] * 0.55, 0, 2 * M_PI);
        setColor(cr, shade(leaf, 0.18), 0.9);
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(12, 48), y = rng.range(12, 48);
        cairo_arc(cr, x, y, 1.5, 0, 2 * M_PI);
        setColor(cr, shade(leaf, 0.45), 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void greenTree(cairo_t* cr, int quarter) {
    treeCanopy(cr, hex(0x4f9a3a), quarter);
}
void autumnTree(cairo_t* cr, int quarter) {
    treeCanopy(cr, hex(0xd8862e), quarter);
}

void paintTile(Canvas& set, int gid, TilePainter painter) {
    cairo_t* cr = set.cr();
    cairo_save(cr);
    // GIDs count from 1, hence the subtraction: GID 12 gives column 1, row 1, so its cell starts
    // at (30, 30).
    cairo_translate(cr, ((gid - 1) % kTilesetColumns) * kTile,
                    ((gid - 1) / kTilesetColumns) * kTile);
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    cairo_clip(cr);
    painter(cr);
    cairo_restore(cr);
}

// Puts the four quarters in consecutive GIDs, side by side in the set and not as a 2 x 2 block.
void paintTreeTiles(Canvas& set, int firstGid, void (*tree)(cairo_t*, int)) {
    for (int quarter = 0; quarter < 4; ++quarter) {
        cairo_t* cr = set.cr();
        int gid = firstGid + quarter;
        cairo_save(cr);
        cairo_translate(cr, ((gid - 1) % kTilesetColumns) * kTile,
                        ((gid - 1) / kTilesetColumns) * kTile);
        cairo_rectangle(cr, 0, 0, kTile, kTile);
        cairo_clip(cr);
        tree(cr, quarter);
        cairo_restore(cr);
    }
}

// Small, soft marks only: anything large would make the 120-pixel repeat stand out.
void groundDetail(cairo_t* cr, Rng& rng, double x, double y) {
    // Values 2 and 3 both fall to the default, so about half the marks are specks. Each kind
    // reaches less than 8 pixels from (x, y), which is why copies one period away are enough for
    // wrapping.
    switch (rng.below(4)) {
        case 0:  // grass tuft
            cairo_set_line_width(cr, 1.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, x + k * 2, y);
                // The outer blades lean outwards and rise 5 pixels, the middle one 7.
                cairo_line_to(cr, x + k * 3.2, y - 5 - (k == 0) * 2);
            }
            setColor(cr, rng.below(2) ? hex(0x8d9e57) : hex(0x6c7b42), 0.8);
            cairo_stroke(cr);
            break;
        case 1:  // pebble
            cairo_arc(cr, x, y, rng.range(1.2, 2.2), 0, 2 * M_PI);
            setColor(cr, hex(0xa99b74), 0.8);
            cairo_fill(cr);
            break;
        default:  // a speck of lighter or darker earth
            cairo_arc(cr, x, y, rng.range(2, 5), 0, 2 * M_PI);
            setColor(cr, rng.below(2) ? pal::groundDark : hex(0x8a9a5c), 0.35);
            cairo_fill(cr);
            break;
    }
}

void stripe(cairo_t* cr, double x, double y, double w, double h) {
    // Hazard stripes on the inner edge of the arena wall.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, pal::ink);
    cairo_paint(cr);
    // The bands run 12 pixels past the top and bottom of the clip, so their slanted ends stay
    // hidden. They repeat every 12 across, so a 60-pixel-wide strip holds five whole periods and
    // continues into an equal piece beside it.
    for (int i = -6; i < 12; ++i) {
        cairo_move_to(cr, x + i * 12, y + h + 12);
        cairo_line_to(cr, x + i * 12 + 6, y + h + 12);
        cairo_line_to(cr, x + i * 12 + 30, y - 12);
        cairo_line_to(cr, x + i * 12 + 24, y - 12);
        cairo_close_path(cr);
    }
    setColor(cr, pal::yellow);
    cairo_fill(cr);
    cairo_restore(cr);
}

void wallBlock(cairo_t* cr) {
    roundedRect(cr, 1.5, 1.5, 57, 57, 5);
    fillGradientOutlined(cr, 0, 60, hex(0x7d8794), hex(0x4c5561), 3);
    roundedRect(cr, 8, 8, 44, 44, 3);
    setColor(cr, hex(0x3e4650), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

Canvas paintTileset() {
    Canvas set(kTilesetColumns * kTile, kTilesetRows * kTile);
    // A painter's place in these arrays sets its GID, 1 to 6 and 11 to 16. Reordering them would
    // change the picture of tiles in existing maps and break the split into open, solid and
    // breakable GIDs.
    const TilePainter row1[6] = {dirtRoad, pavement, steelPlate, concrete, redBricks, planks};
    const TilePainter row2[6] = {darkGrass,     flowerGrass, boulder,
                                 hazardBarrier, sandbags,    clayBricks};
    for (int i = 0; i < 6; ++i) {
        paintTile(set, 1 + i, row1[i]);
        paintTile(set, 11 + i, row2[i]);
    }
    paintTreeTiles(set, 7, greenTree);
    paintTreeTiles(set, 17, autumnTree);
    return set;
}

Canvas paintGround() {
    constexpr int period = kGroundPeriod;
    Canvas tile(period, period);
    cairo_t* tc = tile.cr();
    setColor(tc, pal::ground);
    cairo_paint(tc);
    Rng rng(101);
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(0, period), y = rng.range(0, period);
        // One draw becomes the seed for the whole mark. The nine copies below each restart from it
        // and come out identical, and the main sequence doesn't depend on how many numbers a mark
        // uses. A mark at (118, 50) thus gets its cut-off part from the copy at (-2, 50).
        uint32_t seed = rng.next();
        // Each detail is drawn again one period away on every side, so that it wraps around.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                Rng same(seed);
                groundDetail(tc, same, x + dx * period, y + dy * period);
            }
        }
    }
    Canvas ground(period + 2, period + 2);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(tile.surface());
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t shift;
    // A pattern matrix maps the target to the pattern, so target pixel 0 reads -1, which repeats
    // to 119, and pixel 121 reads 120, which repeats to 0. That makes the wrapped border.
    cairo_matrix_init_translate(&shift, -1, -1);
    cairo_pattern_set_matrix(p, &shift);
    cairo_set_source(ground.cr(), p);
    cairo_paint(ground.cr());
    cairo_pattern_destroy(p);
    return ground;
}

void paintGroundPattern(cairo_t* cr, cairo_surface_t* ground) {
    // A view of the inner 120 pixels, without the border, which would otherwise show up as doubled
    // pixels at each repeat.
    cairo_surface_t* period =
        cairo_surface_create_for_rectangle(ground, 1, 1, kGroundPeriod, kGroundPeriod);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(period);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // These calls only give up this function's references; the context keeps the pattern, and the
    // pattern its surface, for as long as it stays the source.
    cairo_pattern_destroy(p);
    cairo_surface_destroy(period);
}

// The stripes lie over the block on the side facing the battlefield, so a top piece has them along
// its bottom, at y 50 to 60.
Canvas paintFramePiece(Side side) {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    wallBlock(cr);
    switch (side) {
        case Side::Top:
            stripe(cr, 0, 50, 60, 10);
            break;
        case Side::Down:
            stripe(cr, 0, 0, 60, 10);
            break;
        case Side::Left:
            stripe(cr, 50, 0, 10, 60);
            break;
        case Side::Right:
            stripe(cr, 0, 0, 10, 60);
            break;
    }
    return c;
}

// Only the 10-pixel square nearest the battlefield is striped: a top left corner has it at (50,
// 50), a bottom right one at (0, 0).
Canvas paintFrameCorner(bool right, bool top) {
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    wallBlock(cr);
    // A bolted corner post, its stripes meeting the two neighbouring walls.
    stripe(cr, right ? 0 : 50, top ? 50 : 0, 10, 10);
    cairo_arc(cr, 30, 30, 13, 0, 2 * M_PI);
    fillGradientOutlined(cr, 17, 43, hex(0xc9d1db), hex(0x6b7582), 3);
    cairo_arc(cr, 30, 30, 4, 0, 2 * M_PI);
    setColor(cr, pal::ink);
    cairo_fill(cr);
    return c;
}

}  // namespace gen

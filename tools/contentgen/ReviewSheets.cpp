/*
 * Lays out finished pictures in labelled grids for viewing. One function takes the frames listed
 * for each sprite sheet, the other a fixed list of loose files; both turn them into tiles and pass
 * these to the same grid writer. Tiles only borrow their cairo surfaces, so the surfaces are
 * destroyed after the grid is written.
 */
#include "ReviewSheets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Draw.h"
#include "Font.h"
#include "PlistReader.h"

namespace gen {

namespace {

constexpr int kCell = 150;
constexpr int kLabel = 26;
constexpr int kColumns = 10;

// Makes transparent parts of a picture visible. The last squares are cut to fit: a side of 142
// takes 14 squares of 10 and one of 2.
void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    for (int j = 0; j * 10 < h; ++j) {
        for (int i = 0; i * 10 < w; ++i) {
            setColor(cr, (i + j) % 2 ? hex(0x9aa0a8) : hex(0xb4bac2));
            cairo_rectangle(cr, x + i * 10, y + j * 10, std::min(10.0, w - i * 10),
                            std::min(10.0, h - j * 10));
            cairo_fill(cr);
        }
    }
}

// Draws a picture fitted into a box, never enlarged more than twice.
void drawFitted(cairo_t* cr, cairo_surface_t* src, double sx, double sy, double sw, double sh,
                double bx, double by, double bw, double bh) {
    // In a box of 138 a 276 x 138 picture is halved, while a 40 x 20 one could grow 3.45 times but
    // stops at 2.
    double scale = std::min({bw / sw, bh / sh, 2.0});
    cairo_save(cr);
    cairo_translate(cr, bx + (bw - sw * scale) / 2, by + (bh - sh * scale) / 2);
    cairo_scale(cr, scale, scale);
    // Shifts the source so that the frame's corner falls on the origin; the rectangle then keeps
    // neighbouring frames of the sheet out.
    cairo_set_source_surface(cr, src, -sx, -sy);
    cairo_rectangle(cr, 0, 0, sw, sh);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A part of a surface with its caption. Many tiles may share one surface, and none of them owns
// it.
struct Tile {
    std::string label;
    cairo_surface_t* source;
    double x, y, w, h;
};

bool writeGrid(const std::string& path, const std::string& title, const std::vector<Tile>& tiles,
               const Font& font) {
    // Rounds up, so 16 tiles in 10 columns take 2 rows. The extra 60 pixels hold the title.
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    Canvas sheet(kColumns * kCell, 60 + rows * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0x23262e));
    cairo_paint(cr);
    drawTextCentred(cr, font, title, sheet.width() / 2.0, 30, {30, pal::white, 0, pal::ink});
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        double x = static_cast<double>(i % kColumns) * kCell;
        double y = 60 + static_cast<double>(i / kColumns) * (kCell + kLabel);
        checkerboard(cr, x + 4, y + 4, kCell - 8, kCell - 8);
        drawFitted(cr, t.source, t.x, t.y, t.w, t.h, x + 6, y + 6, kCell - 12, kCell - 12);
        std::string label = t.label + " " + std::to_string(static_cast<int>(t.w)) + "x" +
                            std::to_string(static_cast<int>(t.h));
        // Shrinks long captions to the cell: one 200 wide at size 13 gets 13 * 144 / 200 = 9.36.
        // The lower bound of 1 avoids a division by zero.
        double size =
            std::min(13.0, 13.0 * (kCell - 6) / std::max(1.0, textWidth(cr, font, label, 13)));
        drawTextCentred(cr, font, label, x + kCell / 2.0, y + kCell + 8,
                        {size, pal::cream, 0, pal::ink});
    }
    return sheet.writePng(path);
}

}  // namespace

bool renderContactSheets(const std::string& resources, const std::string& out) {
    Font font(resources + "/fonts/red.ttf");
    if (!font.ok())
        return false;
    bool ok = true;
    for (const char* sheet : {"uiSheet", "ui1Sheet", "tankSheet", "shadowSheet"}) {
        FrameList list;
        // An unreadable list counts as a failure, but the other sheets are still drawn.
        if (!readFramePlist(resources + "/res/" + sheet + ".plist", list)) {
            ok = false;
            continue;
        }
        cairo_surface_t* texture = cairo_image_surface_create_from_png(
            (resources + "/res/" + list.textureFileName).c_str());
        std::vector<Tile> tiles;
        for (const PackedFrame& f : list.frames) {
            tiles.push_back(
                {f.name, texture, double(f.x), double(f.y), double(f.width), double(f.height)});
        }
        ok = writeGrid(out + "/contact_" + sheet + ".png", std::string("res/") + sheet + ".plist",
                       tiles, font) &&
             ok;
        cairo_surface_destroy(texture);
    }
    return ok;
}

bool renderPlainPictures(const std::string& resources, const std::string& out) {
    Font font(resources + "/fonts/red.ttf");
    if (!font.ok())
        return false;
    const char* names[] = {
        "game_land.png",          "game_map_top.png",       "game_map_down.png",
        "game_map_left.png",      "game_map_right.png",     "game_map_left_top.png",
        "game_map_right_top.png", "game_map_left_down.png", "game_map_right_down.png",
        "ui_btn_exit.png",        "ui_btn_close.png",       "ui_rate_pad.png",
        "ui_btn_rate.png",        "ui_btn_rate_close.png",  "ui_kill_pad.9.png",
        "ui_sound_off.png"};
    std::vector<Tile> tiles;
    std::vector<cairo_surface_t*> surfaces;
    for (const char* name : names) {
        cairo_surface_t* s =
            cairo_image_surface_create_from_png((resources + "/res/" + name).c_str());
        // Kept before the status check, because cairo returns an error surface rather than null on
        // failure, and it is released below with the others.
        surfaces.push_back(s);
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
            continue;
        tiles.push_back({name, s, 0, 0, double(cairo_image_surface_get_width(s)),
                         double(cairo_image_surface_get_height(s))});
    }
    // A picture that failed to load leaves the tiles short of the names, and then no grid is
    // written at all.
    bool ok = tiles.size() == std::size(names) &&
              writeGrid(out + "/plain_pictures.png", "plain pictures in res/", tiles, font);
    for (cairo_surface_t* s : surfaces)
        cairo_surface_destroy(s);
    return ok;
}

}  // namespace gen

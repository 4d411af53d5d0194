/*
 * Renders reduced previews of the TMX maps, several to a sheet, with their objects marked. The map
 * names and sizes are chosen per group, then the group loads the font, tile set and ground picture
 * once and lends them to the drawing of each map. A map is built from the bottom up: ground
 * pattern, ground tiles, object markers, then the tree layer, half transparent so that the markers
 * stay visible.
 */
#include <pugixml.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Draw.h"
#include "Font.h"
#include "MapRender.h"
#include "ReviewSheets.h"
#include "TerrainPainter.h"

namespace gen {

namespace {

constexpr double kScale = 0.25;  // preview pixels per map pixel

// Object positions come from custom properties with y counted upwards, so they are flipped against
// the map height. A "play" object is also moved by 15, half a tile: at y 30 on a map 960 high it
// is drawn at 960 - 45 = 915.
void drawObjects(cairo_t* cr, pugi::xml_node map, int heightPixels, const Font& font) {
    pugi::xml_node group = map.find_child_by_attribute("objectgroup", "name", "objs");
    for (pugi::xml_node o = group.child("object"); o; o = o.next_sibling("object")) {
        int x = 0, y = 0, type = -1;
        for (pugi::xml_node p : o.child("properties").children("property")) {
            std::string n = p.attribute("name").value();
            if (n == "x")
                x = p.attribute("value").as_int();
            if (n == "y")
                y = p.attribute("value").as_int();
            if (n == "type")
                type = p.attribute("value").as_int();
        }
        std::string name = o.attribute("name").value();
        double px = x + (name == "play" ? 15 : 0),
               py = heightPixels - (y + (name == "play" ? 15 : 0));
        Rgb colour = name == "play"    ? pal::blue
                     : name == "box"   ? pal::gold
                     : name == "spawn" ? pal::green
                                       : pal::red;
        cairo_arc(cr, px, py, 34, 0, 2 * M_PI);
        fillOutlined(cr, colour, 8);
        // The order matters: type stays -1 when the property is absent, and an object other than
        // "play" that has a type shows its number even if it is a box.
        std::string label = name == "play"  ? "P"
                            : type >= 0     ? std::to_string(type)
                            : name == "box" ? "$"
                                            : "S";
        drawTextCentred(cr, font, label, px, py, {44, pal::white, 0, pal::ink});
    }
}

bool renderMap(const std::string& resources, const std::string& name, cairo_t* cr, double x,
               double y, cairo_surface_t* tiles, cairo_surface_t* land, const Font& font) {
    pugi::xml_document doc;
    // A map that does not load leaves its cell blank and makes the whole group report failure.
    if (!doc.load_file((resources + "/maps/" + name).c_str()))
        return false;
    pugi::xml_node map = doc.child("map");
    TileLayer ground = readTileLayer(map, "ground"), tree = readTileLayer(map, "tree");
    const int w = ground.width * 30, h = ground.height * 30;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Translating before scaling keeps x and y in sheet pixels, while what follows is in map
    // pixels. The clip keeps a map from painting over its neighbours.
    cairo_scale(cr, kScale, kScale);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    paintGroundPattern(cr, land);
    drawTileLayer(cr, ground, tiles);
    drawObjects(cr, map, h, font);
    // The layer is collected in a group and blended once at 0.75.
    cairo_push_group(cr);
    drawTileLayer(cr, tree, tiles);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.75);
    cairo_restore(cr);
    // The scale is gone after the restore, so the caption applies kScale by hand.
    drawTextCentred(cr, font, name, x + w * kScale / 2, y + h * kScale + 14,
                    {18, pal::cream, 0, pal::ink});
    return !ground.gids.empty();
}

bool renderMapGroup(const std::string& resources, const std::string& out, const char* file,
                    const std::vector<std::string>& names, int columns, int mapW, int mapH) {
    Font font(resources + "/fonts/red.ttf");
    cairo_surface_t* tiles =
        cairo_image_surface_create_from_png((resources + "/maps/tiles.png").c_str());
    cairo_surface_t* land =
        cairo_image_surface_create_from_png((resources + "/res/game_land.png").c_str());
    // An arena map of 1920 x 1440 gives a cell of 500 x 400: 480 x 360 for the map, the rest for
    // gaps and caption.
    const int cellW = static_cast<int>(mapW * kScale) + 20,
              cellH = static_cast<int>(mapH * kScale) + 40;
    // Rounds up, so 9 maps in 3 columns take 11 / 3 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + columns - 1) / columns;
    Canvas sheet(columns * cellW + 10, rows * cellH + 10);
    setColor(sheet.cr(), hex(0x23262e));
    cairo_paint(sheet.cr());
    bool ok = font.ok();
    for (size_t i = 0; i < names.size(); ++i) {
        ok = renderMap(resources, names[i], sheet.cr(), 10 + (i % columns) * cellW,
                       10 + (i / columns) * cellH, tiles, land, font) &&
             ok;
    }
    cairo_surface_destroy(tiles);
    cairo_surface_destroy(land);
    return sheet.writePng(out + "/" + file) && ok;
}

}  // namespace

bool renderMapPreviews(const std::string& resources, const std::string& out) {
    std::vector<std::string> arena, stagesA, stagesB;
    for (int n = 1; n <= 9; ++n)
        arena.push_back("map" + std::to_string(n) + ".tmx");
    for (int n = 1; n <= 40; ++n)
        (n <= 20 ? stagesA : stagesB).push_back("level" + std::to_string(n) + ".tmx");
    bool ok = renderMapGroup(resources, out, "maps_arena.png", arena, 3, 1920, 1440);
    ok = renderMapGroup(resources, out, "maps_stages_01_20.png", stagesA, 4, 1800, 960) && ok;
    ok = renderMapGroup(resources, out, "maps_stages_21_40.png", stagesB, 4, 1800, 960) && ok;
    return ok;
}

}  // namespace gen

/*
 * Reads a named layer of a TMX map into row-major tile numbers, then paints the positive ones as
 * 30 pixel squares cut from a tile set ten tiles wide.
 */
#include "MapRender.h"

#include <sstream>
#include <string>

namespace gen {

TileLayer readTileLayer(pugi::xml_node map, const char* name) {
    TileLayer layer;
    pugi::xml_node l = map.find_child_by_attribute("layer", "name", name);
    layer.width = l.attribute("width").as_int();
    layer.height = l.attribute("height").as_int();
    std::stringstream csv(l.child("data").child_value());
    for (std::string cell; std::getline(csv, cell, ',');)
        layer.gids.push_back(std::stoi(cell));
    return layer;
}

void drawTileLayer(cairo_t* cr, const TileLayer& layer, cairo_surface_t* tiles) {
    for (int i = 0; i < static_cast<int>(layer.gids.size()); ++i) {
        int gid = layer.gids[i];
        if (gid <= 0)
            continue;
        double x = (i % layer.width) * 30.0, y = (i / layer.width) * 30.0;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, 30, 30);
        cairo_clip(cr);
        // Tile numbers start at 1. For 23 the source column is 22 % 10 = 2 and the row 22 / 10 =
        // 2, so the set shifts by 60 both ways and the clip hides its other tiles.
        cairo_set_source_surface(cr, tiles, x - ((gid - 1) % 10) * 30.0,
                                 y - ((gid - 1) / 10) * 30.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

}  // namespace gen

#pragma once

#include <cairo.h>
#include <pugixml.hpp>

#include <vector>

namespace gen {

// One tile layer of a TMX map, rows from the top as in the file.
struct TileLayer {
    int width = 0, height = 0;
    std::vector<int> gids;
};

TileLayer readTileLayer(pugi::xml_node map, const char* name);
// Draws the layer at 30 pixels a tile from the shared tile set, top-left at the origin.
void drawTileLayer(cairo_t* cr, const TileLayer& layer, cairo_surface_t* tiles);

}  // namespace gen

/*
 * Builds a map design as TMX text in memory, then saves it with one write. Header and tile set
 * come first, then the two tile layers, then the objects. Grids and objects count y upwards but
 * TMX counts it downwards, so both are flipped on the way out.
 */
#include "TmxWriter.h"

#include <fstream>
#include <sstream>

namespace mapgen {

namespace {

void writeLayer(std::ostringstream& out, int id, const char* name, const TileGrid& grid) {
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << grid.width()
        << "\" height=\"" << grid.height() << "\">\n  <data encoding=\"csv\">\n";
    // The file lists rows from the top; our grids count them from the bottom.
    for (int row = 0; row < grid.height(); ++row) {
        // With height 20, row 0 reads y 19 and row 19 reads y 0.
        int y = grid.height() - 1 - row;
        for (int x = 0; x < grid.width(); ++x) {
            out << grid.at(x, y);
            // Row ends need a comma too; just the grid's final cell goes without.
            bool last = row == grid.height() - 1 && x == grid.width() - 1;
            if (!last)
                out << ',';
        }
        out << '\n';
    }
    out << "</data>\n </layer>\n";
}

void intProperty(std::ostringstream& out, const char* name, int value) {
    out << "    <property name=\"" << name << "\" type=\"int\" value=\"" << value << "\"/>\n";
}

}  // namespace

bool writeTmx(const std::string& path, const MapDesign& design) {
    const TileGrid& g = design.ground;
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
        << g.width() << "\" height=\"" << g.height()
        << "\" tilewidth=\"30\" tileheight=\"30\" infinite=\"0\" nextlayerid=\"4\" nextobjectid=\""
        << design.objects.size() + 1 << "\">\n"
        << " <tileset firstgid=\"1\" name=\"korvane\" tilewidth=\"30\" tileheight=\"30\" "
           "tilecount=\"20\" columns=\"10\">\n"
        << "  <image source=\"tiles.png\" width=\"300\" height=\"60\"/>\n </tileset>\n";
    writeLayer(out, 1, "ground", g);
    writeLayer(out, 2, "tree", design.tree);
    out << " <objectgroup id=\"3\" name=\"objs\">\n";
    // Ids run from 1 to the object count, staying below the header's nextobjectid.
    int id = 1;
    for (const MapObject& o : design.objects) {
        // Tiled places objects by their top-left corner, y down: the tile above the marked corner.
        int top = g.height() * 30 - o.y - 30;
        out << "  <object id=\"" << id++ << "\" name=\"" << o.name << "\" x=\"" << o.x << "\" y=\""
            << top << "\" width=\"30\" height=\"30\">\n   <properties>\n";
        if (o.type >= 0)
            intProperty(out, "type", o.type);
        intProperty(out, "x", o.x);
        // Keeps the design's upward y: in a 20-row map, y 0 gives top 570 but stays 0 here.
        intProperty(out, "y", o.y);
        out << "   </properties>\n  </object>\n";
    }
    out << " </objectgroup>\n</map>\n";
    // Binary mode stops Windows from turning line ends into CR LF. If the file can't be opened,
    // the stream fails and the result is false.
    std::ofstream file(path, std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

}  // namespace mapgen

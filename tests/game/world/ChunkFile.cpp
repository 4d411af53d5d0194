/*
 * Writes a test's chunk out as TMX text: the map header, its properties, a tile set, then
 * whichever of the two tile layers and the object group are switched on. Tiles and objects are
 * held counting from the bottom and are turned over only here, while writing. Names go in as they
 * are, without XML escaping.
 */
#include "ChunkFile.h"

#include <sstream>

std::string ChunkFile::layer(const char* name, const std::map<std::pair<int, int>, int>& tiles,
                             int fill) const {
    std::ostringstream out;
    out << " <layer name=\"" << name << "\" width=\"" << _width << "\" height=\"" << _height
        << "\"><data encoding=\"csv\">\n";
    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column) {
            // In a map 32 rows high, the first row written looks up row 31 and the last looks up
            // row 0. Tiles set outside the map are never looked up, so they vanish silently.
            auto found = tiles.find({column, _height - 1 - row});
            out << (found == tiles.end() ? fill : found->second);
            out << (row == _height - 1 && column == _width - 1 ? "" : ",");
        }
        out << "\n";
    }
    out << "</data></layer>\n";
    return out.str();
}

std::string ChunkFile::text() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" << _width
        << "\" height=\"" << _height << "\" tilewidth=\"30\" tileheight=\"30\">\n";
    out << " <properties>\n";
    for (const auto& [name, value] : _properties) {
        out << "  <property name=\"" << name << "\" type=\"int\" value=\"" << value << "\"/>\n";
    }
    out << " </properties>\n";
    // A row of tiles more than the game's table knows, so that a test can place ids past it.
    out << " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"30\" tileheight=\"30\" "
           "tilecount=\"30\" "
           "columns=\"10\"><image source=\"tiles.png\" width=\"300\" height=\"90\"/></tileset>\n";
    if (_hasGround) {
        out << layer("ground", _ground, _fill);
    }
    if (_hasTree) {
        out << layer("tree", _tree, 0);
    }
    if (_hasObjects) {
        out << " <objectgroup name=\"objs\">\n";
        for (const Object& o : _objects) {
            // The y attribute is the top edge of a 30-pixel box measured from the top: in 32 rows,
            // y 90 becomes 960 - 90 - 30 = 840. The properties keep the 90.
            out << "  <object name=\"" << o.name << "\" x=\"" << o.x << "\" y=\""
                << _height * 30 - o.y - 30 << "\" width=\"30\" height=\"30\"><properties>";
            if (o.type >= 0) {
                out << "<property name=\"type\" type=\"int\" value=\"" << o.type << "\"/>";
            }
            out << "<property name=\"x\" type=\"int\" value=\"" << o.x << "\"/>"
                << "<property name=\"y\" type=\"int\" value=\"" << o.y << "\"/>"
                << "</properties></object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

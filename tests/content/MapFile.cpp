/*
 * Reads a TMX map into plain vectors and maps so that tests can examine it, and classifies tile
 * GIDs. The reader goes through the tile layers first and the object groups after them, and marks
 * the map loaded only at the very end, so callers must check that flag before using the rest.
 */
#include "MapFile.h"

#include <pugixml.hpp>

#include <sstream>

#include "ResourceFiles.h"

namespace content {

MapFile readMap(const std::string& name) {
    MapFile map;
    pugi::xml_document doc;
    if (!doc.load_file(resourcePath(name).c_str()))
        return map;
    pugi::xml_node root = doc.child("map");
    map.width = root.attribute("width").as_int();
    map.height = root.attribute("height").as_int();
    map.tileWidth = root.attribute("tilewidth").as_int();
    map.tileHeight = root.attribute("tileheight").as_int();
    map.tilesetImage = root.child("tileset").child("image").attribute("source").value();
    for (pugi::xml_node layer = root.child("layer"); layer; layer = layer.next_sibling("layer")) {
        std::string layerName = layer.attribute("name").value();
        pugi::xml_node data = layer.child("data");
        // Returning here leaves loaded false even when earlier layers were already stored.
        if (std::string(data.attribute("encoding").value()) != "csv")
            return map;
        std::vector<int>& gids = map.layers[layerName];
        // std::stoi skips leading white space, so the line breaks between rows of numbers do no
        // harm.
        std::stringstream csv(data.child_value());
        for (std::string cell; std::getline(csv, cell, ',');)
            gids.push_back(std::stoi(cell));
        map.layerNames.push_back(layerName);
    }
    for (pugi::xml_node group = root.child("objectgroup"); group;
         group = group.next_sibling("objectgroup")) {
        map.groupNames.push_back(group.attribute("name").value());
        // Every group's name is recorded, but only this one contributes objects.
        if (map.groupNames.back() != "objs")
            continue;
        for (pugi::xml_node o : group.children("object")) {
            MapObject object{o.attribute("name").value(), {}};
            for (pugi::xml_node p : o.child("properties").children("property")) {
                if (std::string(p.attribute("type").value()) == "int") {
                    object.properties[p.attribute("name").value()] = p.attribute("value").as_int();
                }
            }
            map.objects.push_back(object);
        }
    }
    map.loaded = !map.layerNames.empty();
    return map;
}

int tileKind(int gid) {
    // Entries 11 to 20 repeat 1 to 10, so GID 13 is solid like GID 3. Outside 0 to 20 the answer
    // is -1, distinct from an empty tile's 0.
    static const int kinds[21] = {0, 1, 1, 2, 2, 3, 3, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 0, 0};
    return gid >= 0 && gid <= 20 ? kinds[gid] : -1;
}

}  // namespace content

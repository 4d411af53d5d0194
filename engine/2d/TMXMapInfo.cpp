#include "engine/2d/TMXMapInfo.h"

#include <zlib.h>
#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Far beyond any battlefield; keeps a hostile file from asking for gigabytes.
constexpr long kMaxTilesPerLayer = 4096L * 4096L;

// Parsing stops at the first problem; the message says what and where.
struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& message) {
    throw Failure{message};
}

long parseInteger(const char* text, const char* what) {
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0) {
        fail(std::string("bad number \"") + text + "\" for " + what);
    }
    return value;
}

double parseReal(const char* text, const char* what) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || value != value) {
        fail(std::string("bad number \"") + text + "\" for " + what);
    }
    return value;
}

long requiredInteger(const pugi::xml_node& node, const char* name, long min, long max) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        fail(std::string("<") + node.name() + "> has no " + name);
    }
    long value = parseInteger(attribute.value(), name);
    if (value < min || value > max) {
        fail(std::string(name) + " " + attribute.value() + " is out of range");
    }
    return value;
}

long optionalInteger(const pugi::xml_node& node, const char* name, long fallback, long min,
                     long max) {
    return node.attribute(name) ? requiredInteger(node, name, min, max) : fallback;
}

double optionalReal(const pugi::xml_node& node, const char* name, double fallback) {
    pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? parseReal(attribute.value(), name) : fallback;
}

// A file referenced from `from`, as a resource name: relative to the referring file's folder.
std::string siblingResource(const std::string& from, const std::string& reference) {
    std::filesystem::path joined =
        (std::filesystem::path(from).parent_path() / reference).lexically_normal();
    std::string name = joined.generic_string();
    if (name.rfind("..", 0) == 0 || joined.is_absolute()) {
        fail("reference \"" + reference + "\" leaves the resource folders");
    }
    return name;
}

ValueMap readProperties(const pugi::xml_node& owner) {
    ValueMap properties;
    for (pugi::xml_node property : owner.child("properties").children("property")) {
        std::string name = property.attribute("name").value();
        std::string type = property.attribute("type").value();
        pugi::xml_attribute valueAttribute = property.attribute("value");
        const char* text = valueAttribute ? valueAttribute.value() : property.child_value();
        if (type == "int") {
            long v = parseInteger(text, "an int property");
            if (v > INT32_MAX || v < INT32_MIN) {
                fail("int property " + name + " is out of range");
            }
            properties[name] = Value(static_cast<int>(v));
        } else if (type == "float") {
            properties[name] = Value(parseReal(text, "a float property"));
        } else if (type == "bool") {
            if (std::strcmp(text, "true") != 0 && std::strcmp(text, "false") != 0) {
                fail("bool property " + name + " is neither true nor false");
            }
            properties[name] = Value(std::strcmp(text, "true") == 0);
        } else {
            properties[name] = Value(std::string(text));
        }
    }
    return properties;
}

void readTilesetBody(const pugi::xml_node& node, const std::string& fileName, TMXTilesetInfo& set) {
    set.name = node.attribute("name").value();
    set.tileSize = Size(static_cast<float>(requiredInteger(node, "tilewidth", 1, 4096)),
                        static_cast<float>(requiredInteger(node, "tileheight", 1, 4096)));
    set.spacing = static_cast<int>(optionalInteger(node, "spacing", 0, 0, 4096));
    set.margin = static_cast<int>(optionalInteger(node, "margin", 0, 0, 4096));
    set.tileCount = static_cast<int>(optionalInteger(node, "tilecount", 0, 0, 1 << 24));
    set.columns = static_cast<int>(optionalInteger(node, "columns", 0, 0, 1 << 16));
    pugi::xml_node image = node.child("image");
    if (!image || !*image.attribute("source").value()) {
        fail("tile set \"" + set.name + "\" has no picture");
    }
    set.imageSource = siblingResource(fileName, image.attribute("source").value());
    set.imageSize = Size(static_cast<float>(optionalInteger(image, "width", 0, 0, 1 << 16)),
                         static_cast<float>(optionalInteger(image, "height", 0, 0, 1 << 16)));
    if (set.columns == 0 && set.imageSize.width > 0) {
        set.columns = static_cast<int>((set.imageSize.width - 2 * set.margin + set.spacing) /
                                       (set.tileSize.width + set.spacing));
    }
}

TMXTilesetInfo readTileset(const pugi::xml_node& node, const std::string& mapName) {
    TMXTilesetInfo set;
    set.firstGid = static_cast<uint32_t>(requiredInteger(node, "firstgid", 1, 0x0FFFFFFF));
    pugi::xml_attribute source = node.attribute("source");
    if (!source) {
        readTilesetBody(node, mapName, set);
        return set;
    }
    std::string tsxName = siblingResource(mapName, source.value());
    std::string text = FileUtils::getInstance()->getStringFromFile(tsxName);
    pugi::xml_document tsx;
    if (text.empty() || !tsx.load_buffer(text.data(), text.size()) || !tsx.child("tileset")) {
        fail("cannot read the tile set file " + tsxName);
    }
    readTilesetBody(tsx.child("tileset"), tsxName, set);
    return set;
}

std::vector<uint32_t> decodeCsv(const char* text, size_t expected) {
    std::vector<uint32_t> gids;
    gids.reserve(expected);
    const char* p = text;
    while (*p) {
        while (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') {
            ++p;
        }
        if (!*p) {
            break;
        }
        if (*p < '0' || *p > '9') {
            fail("CSV tile data holds a non-number");
        }
        errno = 0;
        char* end = nullptr;
        unsigned long value = std::strtoul(p, &end, 10);
        if (errno != 0 || value > 0xFFFFFFFFul) {
            fail("CSV tile data holds a number out of range");
        }
        if (gids.size() == expected) {
            fail("tile data is longer than the layer");
        }
        gids.push_back(static_cast<uint32_t>(value));
        p = end;
    }
    return gids;
}

std::vector<uint8_t> inflate(const std::vector<uint8_t>& packed, size_t expected) {
    std::vector<uint8_t> out(expected + 1);
    z_stream stream{};
    // 32 added to the window bits lets zlib accept both zlib and gzip headers.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        fail("cannot start decompression");
    }
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int result = ::inflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        fail(result == Z_OK || result == Z_BUF_ERROR ? "tile data is longer than the layer"
                                                     : "compressed tile data is corrupt");
    }
    out.resize(produced);
    return out;
}

std::vector<uint32_t> decodeBase64(const pugi::xml_node& data, size_t expected) {
    std::optional<std::vector<uint8_t>> bytes = base64::decode(data.child_value());
    if (!bytes) {
        fail("tile data is not valid base64");
    }
    std::string compression = data.attribute("compression").value();
    if (compression == "zlib" || compression == "gzip") {
        bytes = inflate(*bytes, expected * 4);
    } else if (!compression.empty()) {
        fail("unknown compression \"" + compression + "\"");
    }
    if (bytes->size() % 4 != 0) {
        fail("tile data is not a whole number of tiles");
    }
    std::vector<uint32_t> gids(bytes->size() / 4);
    for (size_t i = 0; i < gids.size(); ++i) {
        const uint8_t* b = bytes->data() + 4 * i;
        gids[i] = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    return gids;
}

std::vector<uint32_t> readTileData(const pugi::xml_node& data, size_t expected) {
    std::string encoding = data.attribute("encoding").value();
    std::vector<uint32_t> gids;
    if (encoding == "csv") {
        gids = decodeCsv(data.child_value(), expected);
    } else if (encoding == "base64") {
        gids = decodeBase64(data, expected);
    } else if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            gids.push_back(static_cast<uint32_t>(optionalInteger(tile, "gid", 0, 0, 0xFFFFFFFFL)));
        }
    } else {
        fail("unknown tile data encoding \"" + encoding + "\"");
    }
    if (gids.size() != expected) {
        fail("tile data holds " + std::to_string(gids.size()) + " tiles for a layer of " +
             std::to_string(expected));
    }
    for (uint32_t& gid : gids) {
        gid &= ~TMXMapInfo::kFlipBits;
    }
    return gids;
}

TMXLayerInfo readLayer(const pugi::xml_node& node) {
    TMXLayerInfo layer;
    layer.name = node.attribute("name").value();
    layer.width = static_cast<int>(requiredInteger(node, "width", 0, 1 << 16));
    layer.height = static_cast<int>(requiredInteger(node, "height", 0, 1 << 16));
    long tiles = static_cast<long>(layer.width) * layer.height;
    if (tiles > kMaxTilesPerLayer) {
        fail("layer \"" + layer.name + "\" is too large");
    }
    layer.visible = optionalInteger(node, "visible", 1, 0, 1) == 1;
    layer.opacity = static_cast<float>(optionalReal(node, "opacity", 1.0));
    layer.offset = Vec2(static_cast<float>(optionalReal(node, "offsetx", 0)),
                        static_cast<float>(optionalReal(node, "offsety", 0)));
    layer.properties = readProperties(node);
    pugi::xml_node data = node.child("data");
    if (!data) {
        fail("layer \"" + layer.name + "\" has no data");
    }
    if (data.child("chunk")) {
        fail("layer \"" + layer.name + "\" belongs to an infinite map");
    }
    layer.gids = readTileData(data, static_cast<size_t>(tiles));
    return layer;
}

TMXObjectGroupInfo readObjectGroup(const pugi::xml_node& node, float mapPixelHeight) {
    TMXObjectGroupInfo group;
    group.name = node.attribute("name").value();
    group.offset = Vec2(static_cast<float>(optionalReal(node, "offsetx", 0)),
                        static_cast<float>(optionalReal(node, "offsety", 0)));
    group.properties = readProperties(node);
    for (pugi::xml_node object : node.children("object")) {
        ValueMap entry;
        double x = optionalReal(object, "x", 0);
        double y = optionalReal(object, "y", 0);
        double width = optionalReal(object, "width", 0);
        double height = optionalReal(object, "height", 0);
        entry["name"] = Value(std::string(object.attribute("name").value()));
        entry["x"] = Value(x);
        // Tiled measures from the top; the scene graph from the bottom.
        entry["y"] = Value(mapPixelHeight - y - height);
        entry["width"] = Value(width);
        entry["height"] = Value(height);
        for (auto& [key, value] : readProperties(object)) {
            entry[key] = value;
        }
        group.objects.emplace_back(std::move(entry));
    }
    return group;
}

void readMap(const pugi::xml_node& root, TMXMapInfo& map) {
    std::string orientation = root.attribute("orientation").value();
    if (orientation != "orthogonal") {
        fail("orientation \"" + orientation + "\" is not orthogonal");
    }
    if (optionalInteger(root, "infinite", 0, 0, 1) != 0) {
        fail("infinite maps are not supported");
    }
    map.width = static_cast<int>(requiredInteger(root, "width", 1, 1 << 16));
    map.height = static_cast<int>(requiredInteger(root, "height", 1, 1 << 16));
    map.tileSize = Size(static_cast<float>(requiredInteger(root, "tilewidth", 1, 4096)),
                        static_cast<float>(requiredInteger(root, "tileheight", 1, 4096)));
    map.properties = readProperties(root);
    float pixelHeight = static_cast<float>(map.height) * map.tileSize.height;
    for (pugi::xml_node child : root.children()) {
        std::string kind = child.name();
        if (kind == "tileset") {
            map.tilesets.push_back(readTileset(child, map.resourceName));
        } else if (kind == "layer") {
            map.layers.push_back(readLayer(child));
        } else if (kind == "objectgroup") {
            map.objectGroups.push_back(readObjectGroup(child, pixelHeight));
        }
    }
}

}  // namespace

Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
    int index = static_cast<int>(gid - firstGid);
    int perRow = columns > 0 ? columns : 1;
    float x = static_cast<float>(margin + (index % perRow) * (tileSize.width + spacing));
    float y = static_cast<float>(margin + (index / perRow) * (tileSize.height + spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::parse(std::string_view document,
                                              const std::string& resourceName) {
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed) {
        log("TMX: %s is not well-formed XML: %s at offset %td", resourceName.c_str(),
            parsed.description(), parsed.offset);
        return nullptr;
    }
    pugi::xml_node root = xml.child("map");
    if (!root) {
        log("TMX: %s has no <map> element", resourceName.c_str());
        return nullptr;
    }
    auto map = std::make_unique<TMXMapInfo>();
    map->resourceName = resourceName;
    try {
        readMap(root, *map);
    } catch (const Failure& failure) {
        log("TMX: cannot load %s: %s", resourceName.c_str(), failure.message.c_str());
        return nullptr;
    }
    return map;
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::load(const std::string& resourceName) {
    std::string text = FileUtils::getInstance()->getStringFromFile(resourceName);
    if (text.empty()) {
        log("TMX: cannot read %s", resourceName.c_str());
        return nullptr;
    }
    return parse(text, resourceName);
}

}  // namespace engine

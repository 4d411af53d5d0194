/*
 * Builds a TMXMapInfo from a TMX file: the map's sizes and properties first, then its tile sets,
 * then its layers and object groups, each step using what the earlier ones stored. The readers
 * throw through fail() at the first problem; parse catches that and refuses the whole map with a
 * null result, so no half-read map gets out. A tile set's columns and count may be missing from
 * the file. load then takes them from the picture and checks the GIDs once more, which parse could
 * not do fully for such a set.
 */
#include "engine/2d/TMXMapInfo.h"

#include <algorithm>

#include "engine/2d/TMXFields.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

namespace engine {

using tmx::attributeOf;
using tmx::fail;
using tmx::optionalInteger;
using tmx::optionalReal;
using tmx::parseColor;
using tmx::parsePoints;
using tmx::readProperties;
using tmx::readTileData;
using tmx::requiredInteger;
using tmx::siblingResource;

namespace {

// Far beyond any battlefield; keeps a hostile file from asking for gigabytes.
constexpr int64_t kMaxTilesPerLayer = int64_t{4096} * 4096;
// Far more than any map of an editor's holds; a larger group is refused before its objects are
// built, which for a million of them took gigabytes.
constexpr size_t kMaxObjectsPerGroup = 10000;
// Limits both a count given in the file and one worked out from the picture, so that it fits the
// int it is stored in.
constexpr int64_t kMaxTilesPerSet = int64_t{1} << 24;

// `fileName` is the file that holds this element, the map or a tile set file of its own, because
// the picture's path is relative to that file. A tile is at least one pixel wide and high, so the
// divisions in setImageSize have no zero divisor.
void readTilesetBody(const XmlElement& node, const std::string& fileName, TMXTilesetInfo& set) {
    set.name = attributeOf(node, "name");
    set.tileSize = Size(static_cast<float>(requiredInteger(node, "tilewidth", 1, 4096)),
                        static_cast<float>(requiredInteger(node, "tileheight", 1, 4096)));
    set.spacing = static_cast<int>(optionalInteger(node, "spacing", 0, 0, 4096));
    set.margin = static_cast<int>(optionalInteger(node, "margin", 0, 0, 4096));
    // For the count and the columns, 0 stands for unknown. setImageSize fills in whichever is 0.
    set.tileCount = static_cast<int>(optionalInteger(node, "tilecount", 0, 0, kMaxTilesPerSet));
    set.columns = static_cast<int>(optionalInteger(node, "columns", 0, 0, 1 << 16));
    const XmlElement* image = node.child("image");
    // Separate pictures on the tiles matter only when the set has none of its own. Testing this
    // first gives such a set a clearer message than the one about a missing picture.
    if (image == nullptr &&
        std::any_of(node.children.begin(), node.children.end(), [](const XmlElement& tile) {
            return tile.name == "tile" && tile.child("image") != nullptr;
        })) {
        fail("tile set \"" + set.name + "\" is a collection of pictures, which is not supported");
    }
    if (image == nullptr || attributeOf(*image, "source").empty()) {
        fail("tile set \"" + set.name + "\" has no picture");
    }
    set.imageSource = siblingResource(fileName, attributeOf(*image, "source"));
    if (const std::string* trans = image->attribute("trans")) {
        set.transparentColor = parseColor(trans->c_str(), "trans");
    }
    Size imageSize(static_cast<float>(optionalInteger(*image, "width", 0, 0, 1 << 16)),
                   static_cast<float>(optionalInteger(*image, "height", 0, 0, 1 << 16)));
    // Older editors leave out the picture's size; the columns then come from the picture.
    if (imageSize.width > 0 && imageSize.height > 0) {
        set.setImageSize(imageSize);
    }
}

TMXTilesetInfo readTileset(const XmlElement& node, const std::string& mapName) {
    TMXTilesetInfo set;
    // The first GID is read from the map's element even when the rest of the set is in another
    // file, as it depends on the map. It starts at 1 because GID 0 means an empty tile.
    set.firstGid = static_cast<uint32_t>(requiredInteger(node, "firstgid", 1, 0x0FFFFFFF));
    const std::string* source = node.attribute("source");
    if (source == nullptr) {
        readTilesetBody(node, mapName, set);
        return set;
    }
    std::string tsxName = siblingResource(mapName, *source);
    // An empty text is handled as an unreadable file and is not given to the parser.
    std::string text = FileUtils::getInstance()->getStringFromFile(tsxName);
    XmlDocument::Error error;
    std::optional<XmlElement> tsx = text.empty() ? std::nullopt : XmlDocument::parse(text, error);
    if (!tsx || tsx->name != "tileset") {
        fail("cannot read the tile set file " + tsxName);
    }
    // The tile set file's own name is passed on, not the map's, so that the picture is looked for
    // beside the tile set file.
    readTilesetBody(*tsx, tsxName, set);
    return set;
}

// What the groups around a layer pass on to it: their offsets add up, their opacities
// multiply, and a hidden group hides everything in it.
struct GroupState {
    Vec2 offset;
    float opacity = 1.0f;
    bool visible = true;

    // Gives the state within `node` and leaves this one as it is, so it can serve the next
    // sibling. Layers use it for their own attributes as well: a layer with offsetx 5 and opacity
    // 0.5 in a group with offsetx 10 and opacity 0.5 ends up at 15 and 0.25.
    GroupState inside(const XmlElement& node) const {
        GroupState state;
        state.offset = offset + Vec2(static_cast<float>(optionalReal(node, "offsetx", 0)),
                                     static_cast<float>(optionalReal(node, "offsety", 0)));
        state.opacity = opacity * static_cast<float>(optionalReal(node, "opacity", 1.0));
        state.visible = visible && optionalInteger(node, "visible", 1, 0, 1) == 1;
        return state;
    }
};

TMXLayerInfo readLayer(const XmlElement& node, const GroupState& around) {
    TMXLayerInfo layer;
    layer.name = attributeOf(node, "name");
    layer.width = static_cast<int>(requiredInteger(node, "width", 0, 1 << 16));
    layer.height = static_cast<int>(requiredInteger(node, "height", 0, 1 << 16));
    // Multiplied in 64 bits, since 65536 by 65536 does not fit an int. The limit is tested before
    // readTileData, which reserves memory by this number.
    const int64_t tiles = static_cast<int64_t>(layer.width) * layer.height;
    if (tiles > kMaxTilesPerLayer) {
        fail("layer \"" + layer.name + "\" is too large");
    }
    GroupState own = around.inside(node);
    layer.visible = own.visible;
    layer.opacity = own.opacity;
    layer.offset = own.offset;
    layer.properties = readProperties(node);
    const XmlElement* data = node.child("data");
    if (data == nullptr) {
        fail("layer \"" + layer.name + "\" has no data");
    }
    // An infinite map stores its tiles in chunks inside the data, which readTileData does not look
    // into.
    if (data->child("chunk") != nullptr) {
        fail("layer \"" + layer.name + "\" belongs to an infinite map");
    }
    // readTileData returns exactly this many GIDs or fails, so width times height matches the
    // list, as TMXLayer requires.
    layer.gids = readTileData(*data, static_cast<size_t>(tiles));
    return layer;
}

// A tile object stands on its bottom-left corner; every other object hangs from its top-left.
void readTileObject(const XmlElement& object, const std::vector<TMXTilesetInfo>& tilesets,
                    ValueMap& entry, double& width, double& height) {
    auto raw = static_cast<uint32_t>(requiredInteger(object, "gid", 0, 0xFFFFFFFFL));
    uint32_t gid = raw & ~TMXMapInfo::kFlipBits;
    // The GID is stored without its flip bits, so the flips get entries of their own.
    entry["gid"] = Value(static_cast<int>(gid));
    entry["flippedHorizontally"] = Value((raw & TMXMapInfo::kFlippedHorizontally) != 0);
    entry["flippedVertically"] = Value((raw & TMXMapInfo::kFlippedVertically) != 0);
    entry["flippedDiagonally"] = Value((raw & TMXMapInfo::kFlippedDiagonally) != 0);
    // Without a size of its own a tile object is as large as its tile.
    if (const TMXTilesetInfo* set = tilesetForGID(tilesets, gid)) {
        // The size is read again with the tile's as fallback, because the 0 the caller starts from
        // does not tell a missing size from a written one. If no set holds the GID, the caller's
        // values stay.
        width = optionalReal(object, "width", set->tileSize.width);
        height = optionalReal(object, "height", set->tileSize.height);
    }
}

// Needs the map's height, tile size and tile sets to be filled in already: the first two turn y
// over, the last give tile objects their size. Of the surrounding groups' state only the offset is
// kept.
TMXObjectGroupInfo readObjectGroup(const XmlElement& node, const TMXMapInfo& map,
                                   const GroupState& around) {
    TMXObjectGroupInfo group;
    group.name = attributeOf(node, "name");
    const auto objects =
        std::count_if(node.children.begin(), node.children.end(),
                      [](const XmlElement& child) { return child.name == "object"; });
    // Counting the elements first costs little; the objects built from them are what takes the
    // memory.
    if (static_cast<size_t>(objects) > kMaxObjectsPerGroup) {
        fail("object group \"" + group.name + "\" holds more than " +
             std::to_string(kMaxObjectsPerGroup) + " objects");
    }
    group.offset = around.inside(node).offset;
    group.properties = readProperties(node);
    // The map's full height in pixels, from which each y below is measured upwards.
    float mapPixelHeight = static_cast<float>(map.height) * map.tileSize.height;
    for (const XmlElement& object : node.children) {
        if (object.name != "object") {
            continue;
        }
        ValueMap entry;
        double x = optionalReal(object, "x", 0);
        double y = optionalReal(object, "y", 0);
        double width = optionalReal(object, "width", 0);
        double height = optionalReal(object, "height", 0);
        bool tileObject = object.attribute("gid") != nullptr;
        if (tileObject) {
            // Runs before the entries are written, as it may change width and height.
            readTileObject(object, map.tilesets, entry, width, height);
        }
        entry["name"] = Value(attributeOf(object, "name"));
        entry["x"] = Value(x);
        // The editor measures from the top; the scene graph from the bottom.
        entry["y"] = Value(mapPixelHeight - y - (tileObject ? 0 : height));
        entry["width"] = Value(width);
        entry["height"] = Value(height);
        entry["rotation"] = Value(optionalReal(object, "rotation", 0));
        if (const XmlElement* polygon = object.child("polygon")) {
            entry["points"] =
                Value(parsePoints(attributeOf(*polygon, "points").c_str(), "a polygon"));
        }
        if (const XmlElement* polyline = object.child("polyline")) {
            entry["polylinePoints"] =
                Value(parsePoints(attributeOf(*polyline, "points").c_str(), "a polyline"));
        }
        // Custom properties share the map with the entries above and go in last, so one with the
        // same name as an entry replaces it.
        for (auto& [key, value] : readProperties(object)) {
            entry[key] = value;
        }
        group.objects.emplace_back(std::move(entry));
    }
    return group;
}

// Layers and object groups in drawing order, out of whatever groups hold them. Groups may nest
// as deep as a file goes, so the groups still open are kept in a list rather than on the stack.
void readLayers(const XmlElement& root, TMXMapInfo& map) {
    struct OpenGroup {
        const XmlElement* group;
        size_t next;  // the next child to read
        GroupState state;
    };
    std::vector<OpenGroup> open = {{&root, 0, GroupState()}};
    while (!open.empty()) {
        OpenGroup& top = open.back();
        // A group whose children are all read is closed, and its parent goes on at the child after
        // it.
        if (top.next == top.group->children.size()) {
            open.pop_back();
            continue;
        }
        // `next` moves on before the child is handled, because opening a group can reallocate
        // `open` and leave `top` dangling. `child` lies in the XML tree, which does not change
        // here.
        const XmlElement& child = top.group->children[top.next++];
        const GroupState around = top.state;
        const std::string& kind = child.name;
        if (kind == "layer") {
            map.layers.push_back(readLayer(child, around));
        } else if (kind == "objectgroup") {
            map.objectGroups.push_back(readObjectGroup(child, map, around));
        } else if (kind == "group") {
            // The opened group becomes the last in the list, so all its children are read before
            // its later siblings. That keeps the file's order across nested groups.
            open.push_back({&child, 0, around.inside(child)});
        } else if (kind == "imagelayer") {
            log("TMX: %s: image layer \"%s\" is left out; only tile layers and objects are shown",
                map.resourceName.c_str(), attributeOf(child, "name").c_str());
        }
    }
}

void readMap(const XmlElement& root, TMXMapInfo& map) {
    const std::string& orientation = attributeOf(root, "orientation");
    // A missing orientation reads as "" and is refused as well.
    if (orientation != "orthogonal") {
        fail("orientation \"" + orientation + "\" is not orthogonal");
    }
    if (optionalInteger(root, "infinite", 0, 0, 1) != 0) {
        fail("infinite maps are not supported");
    }
    // Set before readLayers, since the object groups work out their y from the map's height and
    // tile size.
    map.width = static_cast<int>(requiredInteger(root, "width", 1, 1 << 16));
    map.height = static_cast<int>(requiredInteger(root, "height", 1, 1 << 16));
    map.tileSize = Size(static_cast<float>(requiredInteger(root, "tilewidth", 1, 4096)),
                        static_cast<float>(requiredInteger(root, "tileheight", 1, 4096)));
    map.properties = readProperties(root);
    // The editor writes every tile set before the layers, so tile objects find theirs.
    for (const XmlElement& child : root.children) {
        if (child.name == "tileset") {
            map.tilesets.push_back(readTileset(child, map.resourceName));
        }
    }
    readLayers(root, map);
}

// Nothing, with the log line that names the file and the cause.
std::unique_ptr<TMXMapInfo> refuse(const std::string& resourceName, const std::string& cause,
                                   std::string* problem) {
    log("TMX: cannot load %s: %s", resourceName.c_str(), cause.c_str());
    // `problem` is optional and gets the cause without the file's name.
    if (problem != nullptr) {
        *problem = cause;
    }
    return nullptr;
}

std::string describeGids(const TMXTilesetInfo& set) {
    // The last GID is included: first GID 1 with 16 tiles gives "1 to 16". The count must be above
    // 0, or the subtraction falls below the first GID.
    return "tile set \"" + set.name + "\" (GIDs " + std::to_string(set.firstGid) + " to " +
           std::to_string(set.firstGid + static_cast<uint32_t>(set.tileCount) - 1) + ")";
}

// "" when the GID is empty, or lies in a set that holds it or whose size is still unknown.
std::string checkGid(const std::vector<TMXTilesetInfo>& tilesets, uint32_t raw) {
    uint32_t gid = raw & ~TMXMapInfo::kFlipBits;
    if (gid == 0) {
        return "";
    }
    const TMXTilesetInfo* set = tilesetForGID(tilesets, gid);
    if (set == nullptr) {
        return "GID " + std::to_string(gid) + ", which no tile set holds";
    }
    // The subtraction cannot wrap, since tilesetForGID returns a set that starts at or below the
    // GID. With first GID 101 and 50 tiles, GID 150 is tile 49 and passes; 151 is tile 50 and is
    // past the end. A count of 0 skips the test until load has the picture's size.
    if (set->tileCount > 0 && gid - set->firstGid >= static_cast<uint32_t>(set->tileCount)) {
        return "GID " + std::to_string(gid) + ", past the end of " + describeGids(*set);
    }
    return "";
}

}  // namespace

// Expects a GID without flip bits; callers mask them off. The pointer goes into `tilesets` and
// lasts only as long as that list stays unchanged.
const TMXTilesetInfo* tilesetForGID(const std::vector<TMXTilesetInfo>& tilesets, uint32_t gid) {
    const TMXTilesetInfo* found = nullptr;
    if (gid == 0) {
        return nullptr;
    }
    // Sets are listed by rising first GID; the last one that starts at or below the GID holds it.
    for (const TMXTilesetInfo& set : tilesets) {
        // With sets starting at 1 and 101, GID 100 gives the first and 101 the second. The end of
        // a set is not considered here, so a GID beyond the last set still finds it; checkGid
        // tests for that.
        if (set.firstGid <= gid && (found == nullptr || set.firstGid >= found->firstGid)) {
            found = &set;
        }
    }
    return found;
}

// The GID must belong to this set. With first GID 1, 4 columns, 32-pixel tiles, margin 1 and
// spacing 2, GID 7 has index 6, so column 2 of row 1, and its corner is at x 1 + 2 * 34 = 69 and y
// 1 + 34 = 35.
Rect TMXTilesetInfo::getRectForGID(uint32_t gid) const {
    int index = static_cast<int>((gid & ~TMXMapInfo::kFlipBits) - firstGid);
    // Unknown columns count as one, which avoids a division by zero.
    int perRow = columns > 0 ? columns : 1;
    float x = static_cast<float>(margin + (index % perRow) * (tileSize.width + spacing));
    float y = static_cast<float>(margin + (index / perRow) * (tileSize.height + spacing));
    return Rect(x, y, tileSize.width, tileSize.height);
}

// Fills in only what is still 0; columns or a count given in the file stay as they are.
void TMXTilesetInfo::setImageSize(const Size& size) {
    imageSize = size;
    auto fits = [this](float pixels, float tile) {
        // The last tile in a row has no spacing behind it, so one spacing is added before
        // dividing. With margin 1, spacing 2 and 32-pixel tiles, 136 pixels give (136 - 2 + 2) /
        // 34 = 4. A picture smaller than its margins would give a negative number, hence the lower
        // limit of 0.
        return std::max(0, static_cast<int>((pixels - 2 * margin + spacing) / (tile + spacing)));
    };
    if (columns == 0) {
        columns = fits(size.width, tileSize.width);
    }
    if (tileCount == 0) {
        // As many as a count in the file may give, however large the picture.
        const int64_t tiles = static_cast<int64_t>(columns) * fits(size.height, tileSize.height);
        // The product is taken in 64 bits and capped before the cast: 65536 columns of 65536
        // one-pixel tiles would overflow an int.
        tileCount = static_cast<int>(std::min(tiles, kMaxTilesPerSet));
    }
}

// Stops at the first GID that checkGid objects to and returns a message with its place, or "" when
// there is none.
std::string TMXMapInfo::findBadGid() const {
    for (const TMXLayerInfo& layer : layers) {
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            std::string problem = checkGid(tilesets, layer.gids[i]);
            if (!problem.empty()) {
                size_t width = static_cast<size_t>(layer.width);
                // Index 23 in a layer 10 wide is tile (3, 2). The width cannot be 0 here, as such
                // a layer has no GIDs to loop over.
                return "layer \"" + layer.name + "\" has at tile (" + std::to_string(i % width) +
                       ", " + std::to_string(i / width) + ") " + problem;
            }
        }
    }
    for (const TMXObjectGroupInfo& group : objectGroups) {
        for (const Value& object : group.objects) {
            const Value& gid = valueFor(object.asValueMap(), "gid");
            // An object without a "gid" entry is a plain shape and has nothing to check.
            std::string problem =
                gid.isNull() ? "" : checkGid(tilesets, static_cast<uint32_t>(gid.asInt()));
            if (!problem.empty()) {
                return "object \"" + valueFor(object.asValueMap(), "name").asString() +
                       "\" of group \"" + group.name + "\" has " + problem;
            }
        }
    }
    return "";
}

// Pictures are not opened here, so a set whose size the file leaves out keeps its zeros. On
// success `problem` is not touched.
std::unique_ptr<TMXMapInfo> TMXMapInfo::parse(std::string_view document,
                                              const std::string& resourceName,
                                              std::string* problem) {
    XmlDocument::Error error;
    std::optional<XmlElement> root = XmlDocument::parse(document, error);
    if (!root) {
        return refuse(resourceName,
                      "it is not well-formed XML: " + error.description + " at offset " +
                          std::to_string(error.offset),
                      problem);
    }
    if (root->name != "map") {
        return refuse(resourceName, "it has no <map> element", problem);
    }
    auto map = std::make_unique<TMXMapInfo>();
    map->resourceName = resourceName;
    try {
        readMap(*root, *map);
        // A bad GID is thrown like the readers' own failures, so the catch below is the one way
        // out for both.
        if (std::string bad = map->findBadGid(); !bad.empty()) {
            fail(bad);
        }
    } catch (const tmx::Failure& failure) {
        return refuse(resourceName, failure.message, problem);
    }
    return map;
}

std::unique_ptr<TMXMapInfo> TMXMapInfo::load(const std::string& resourceName,
                                             std::string* problem) {
    std::string text = FileUtils::getInstance()->getStringFromFile(resourceName);
    // An empty file counts as unreadable.
    if (text.empty()) {
        log("TMX: cannot read %s", resourceName.c_str());
        if (problem != nullptr) {
            *problem = "the file cannot be read";
        }
        return nullptr;
    }
    std::unique_ptr<TMXMapInfo> map = parse(text, resourceName, problem);
    // parse has already logged the cause and filled `problem`.
    if (!map) {
        return nullptr;
    }
    bool completed = false;
    for (TMXTilesetInfo& set : map->tilesets) {
        // Only a set with a gap in its numbers has its picture opened, so a complete map loads
        // without decoding images here.
        if (set.columns > 0 && set.tileCount > 0) {
            continue;
        }
        Image picture;
        if (!picture.initWithFile(set.imageSource)) {
            return refuse(resourceName,
                          "the size of tile set \"" + set.name + "\" needs its picture " +
                              set.imageSource + ", which cannot be read",
                          problem);
        }
        set.setImageSize(
            Size(static_cast<float>(picture.getWidth()), static_cast<float>(picture.getHeight())));
        completed = true;
    }
    // A second check is needed only when a size was filled in, because GIDs of that set may have
    // passed the first one unchecked. No exception is caught in this method, so a problem goes
    // straight to refuse.
    if (std::string bad = completed ? map->findBadGid() : ""; !bad.empty()) {
        return refuse(resourceName, bad, problem);
    }
    return map;
}

}  // namespace engine

/*
 * Goes through a parsed tile map and lists what the game would refuse, misread or play badly.
 * MapChecker::check hands the map to a Checker, which tells from the file name whether it is an
 * arena chunk or a stage and picks the rules by that. Its checks run from name and sizes through
 * layers and tiles to objects, all adding to one list of findings. The object checks read the
 * first tile layer as terrain, so they stop early when its size differs from the map's. checkFile
 * loads the map first and also looks for the tile set pictures.
 */
#include "world/MapChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TMXMapInfo.h"
#include "engine/io/FileUtils.h"
#include "utils/AnimationUtil.h"
#include "world/PathGrid.h"
#include "world/TileKind.h"
#include "world/TileMap.h"

using engine::TMXLayerInfo;
using engine::TMXMapInfo;
using engine::ValueMap;
using engine::Vec2;

namespace {

// An integer copy of the tile size, so that columns and rows multiply into pixels without casts.
constexpr int kTile = static_cast<int>(TileMap::kTileSize);
// A layer full of wrong tiles names this many of each sort, then counts the rest in one line.
constexpr int kTilesNamedPerRule = 8;

enum class Kind { Arena, Stage, Unknown };

struct Purpose {
    Kind kind = Kind::Unknown;
    int number = 0;

    // Stages 5, 10, 15 and so on. Their objects are not held to the enemy rules: neither the kind
    // nor the distance from the start is checked.
    bool isAwardStage() const { return kind == Kind::Stage && number % 5 == 0; }
};

struct KindRules {
    const char* name;
    int width;
    int height;
    int files;
    int objects;  // the most the game plays
};

// Whatever is not an arena chunk gets the stage rules, so callers must rule out Kind::Unknown
// first.
const KindRules& rulesOf(Kind kind) {
    static const KindRules arena{"an arena chunk", 64, 48, TileMap::kArenaChunkFiles,
                                 TileMap::kMaxChunkObjects};
    static const KindRules stage{"a stage", 60, 32, kStageCount, TileMap::kMaxStageObjects};
    return kind == Kind::Arena ? arena : stage;
}

// "map3.tmx" is arena chunk 3, "level12.tmx" stage 12; any other name is neither.
Purpose purposeOf(const std::string& fileName) {
    const std::pair<const char*, Kind> prefixes[] = {{"map", Kind::Arena}, {"level", Kind::Stage}};
    const std::string suffix = ".tmx";
    for (const auto& [prefix, kind] : prefixes) {
        const size_t start = std::strlen(prefix);
        // The length test comes first and demands at least one character between prefix and
        // suffix, which also keeps the suffix comparison from starting before the name does.
        // Searching backwards from position 0 matches the prefix only at the very start.
        if (fileName.size() <= start + suffix.size() || fileName.rfind(prefix, 0) != 0 ||
            fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        // For "map12.tmx" the prefix takes 3 characters and the suffix 4 of the 9, which leaves
        // "12".
        const std::string digits = fileName.substr(start, fileName.size() - start - suffix.size());
        // Four digits at most keep std::stoi within an int, so a longer number such as
        // "map12345.tmx" is treated as an unknown name instead of throwing.
        if (digits.size() <= 4 && digits.find_first_not_of("0123456789") == std::string::npos) {
            return Purpose{kind, std::stoi(digits)};
        }
    }
    return Purpose();
}

// Decoration-only ids: drawn, never in the way.
bool isCanopy(uint32_t gid) {
    // The range is tested before the lookup, so tileKindOfGID is not asked about an id past its
    // table. GID 0 is an empty tile and does not count as canopy.
    return gid != 0 && gid <= kMaxTileGID && tileKindOfGID(gid) == TK_NONE;
}

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

std::string tileAt(const TMXLayerInfo& layer, size_t index) {
    // A width of 0 is raised to 1 so that the divisions below cannot divide by zero.
    const size_t width = static_cast<size_t>(std::max(layer.width, 1));
    // Column first, then the row counted from the top as the file stores it: index 130 in a layer
    // 64 wide is tile (2, 2).
    return fmt::format("tile ({}, {}) of layer {}", index % width, index / width,
                       quoted(layer.name));
}

// An object's position as the game reads it, from its integer "x" and "y".
bool positionOf(const ValueMap& object, int& x, int& y) {
    const engine::Value& px = engine::valueFor(object, "x");
    const engine::Value& py = engine::valueFor(object, "y");
    // On false, x and y are left as the caller set them, since both types are tested before either
    // is written.
    if (px.getType() != engine::Value::Type::INTEGER ||
        py.getType() != engine::Value::Type::INTEGER) {
        return false;
    }
    x = px.asInt();
    y = py.asInt();
    return true;
}

std::string objectAt(const ValueMap& object) {
    int x = 0, y = 0;
    // An object without integer coordinates still has to be named in its finding, so its position
    // is rounded here for display only.
    if (!positionOf(object, x, y)) {
        x = static_cast<int>(std::lround(engine::valueFor(object, "x").asDouble()));
        y = static_cast<int>(std::lround(engine::valueFor(object, "y").asDouble()));
    }
    return fmt::format("object {} at ({}, {})", quoted(engine::valueFor(object, "name").asString()),
                       x, y);
}

class Checker {
public:
    Checker(const TMXMapInfo& map, const std::string& fileName, float tankRadius)
        : _map(map), _fileName(fileName), _purpose(purposeOf(fileName)), _radius(tankRadius) {}

    // Findings come out in the order of these calls. The list is moved out at the end, so a
    // Checker is good for one run.
    std::vector<MapFinding> run() {
        checkName();
        checkSizes();
        checkLayers();
        for (const TMXLayerInfo& layer : _map.layers) {
            checkTiles(layer);
        }
        checkObjects();
        return std::move(_findings);
    }

private:
    void add(std::string where, std::string what) {
        _findings.push_back(MapFinding{std::move(where), std::move(what)});
    }

    void checkName() {
        if (_purpose.kind == Kind::Unknown) {
            // This is the one finding about the name; the later checks test for an unknown kind
            // themselves and leave out what depends on a rule set.
            add("",
                "the game reads arena chunks map1.tmx to map9.tmx and stages level1.tmx to "
                "level40.tmx; " +
                    _fileName + " is neither, so only what every map needs is checked");
            return;
        }
        const KindRules& rules = rulesOf(_purpose.kind);
        if (_purpose.number < 1 || _purpose.number > rules.files) {
            add("",
                fmt::format("the game reads {} numbered 1 to {}, and never this one",
                            _purpose.kind == Kind::Arena ? "arena chunks" : "stages", rules.files));
        }
    }

    void checkSizes() {
        if (_map.tileSize != engine::Size(TileMap::kTileSize, TileMap::kTileSize)) {
            add("", fmt::format("its tiles are {} × {} pixels; the game's are 30 × 30",
                                _map.tileSize.width, _map.tileSize.height));
        }
        for (const engine::TMXTilesetInfo& set : _map.tilesets) {
            // Each tile set has a tile size of its own, which can differ from the map's even when
            // the map's is right.
            if (set.tileSize != engine::Size(TileMap::kTileSize, TileMap::kTileSize)) {
                add("tile set " + quoted(set.name),
                    fmt::format("its tiles are {} × {} pixels; the game's are 30 × 30",
                                set.tileSize.width, set.tileSize.height));
            }
        }
        if (_purpose.kind != Kind::Unknown) {
            const KindRules& rules = rulesOf(_purpose.kind);
            if (_map.width != rules.width || _map.height != rules.height) {
                add("", fmt::format("it is {} × {} tiles; {} is {} × {}", _map.width, _map.height,
                                    rules.name, rules.width, rules.height));
            }
        }
        // Layers are measured against the map itself and not against the rules, so this works for
        // a map of unknown kind too.
        for (const TMXLayerInfo& layer : _map.layers) {
            if (layer.width != _map.width || layer.height != _map.height) {
                add("layer " + quoted(layer.name),
                    fmt::format("it is {} × {} tiles, the map {} × {}", layer.width, layer.height,
                                _map.width, _map.height));
            }
        }
    }

    void checkLayers() {
        // Generic over the item type because tile layers and object groups are separate lists that
        // both carry a name.
        auto count = [](const auto& items, const char* name) {
            return std::count_if(items.begin(), items.end(),
                                 [&](const auto& item) { return item.name == name; });
        };
        // The position matters as well as the name: kindAt and fillPathGrid take the front layer
        // without looking at what it is called.
        if (_map.layers.empty() || _map.layers.front().name != "ground") {
            add(_map.layers.empty() ? "" : "layer " + quoted(_map.layers.front().name),
                "the first tile layer must be \"ground\": the game takes its terrain from it");
        }
        const std::pair<const char*, long> wanted[] = {
            {"ground", count(_map.layers, "ground")},
            {"tree", count(_map.layers, "tree")},
            {"objs", count(_map.objectGroups, "objs")},
        };
        for (const auto& [name, found] : wanted) {
            // A missing group and a doubled one both end here, with the number found in the
            // message.
            if (found != 1) {
                add("", fmt::format("it has {} {} named \"{}\"; the game needs one", found,
                                    std::string(name) == "objs" ? "object groups" : "tile layers",
                                    name));
            }
        }
    }

    void checkTiles(const TMXLayerInfo& layer) {
        int pastTable = 0, strayCanopy = 0;
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            // A TMX file keeps a tile's flips in the high bits of its GID. Left in, they would
            // make a flipped but valid tile look far past the table.
            const uint32_t gid = layer.gids[i] & ~TMXMapInfo::kFlipBits;
            // The counter rises for each bad tile but only the first eight are named. A ninth
            // falls through to the canopy test, which turns it down because its GID is past the
            // table, so no tile is counted twice.
            if (gid > kMaxTileGID && ++pastTable <= kTilesNamedPerRule) {
                add(tileAt(layer, i), fmt::format("GID {} is past the game's tile table (0 to {})",
                                                  gid, kMaxTileGID));
            } else if (isCanopy(gid) && layer.name != "tree" &&
                       ++strayCanopy <= kTilesNamedPerRule) {
                add(tileAt(layer, i),
                    fmt::format("GID {} is canopy, which belongs in the \"tree\" layer", gid));
            }
        }
        const std::pair<int, const char*> rest[] = {{pastTable, "GIDs past the tile table"},
                                                    {strayCanopy, "canopy GIDs"}};
        for (const auto& [found, what] : rest) {
            // With 20 bad tiles, eight have been named above and this line reports 12 more.
            if (found > kTilesNamedPerRule) {
                add("layer " + quoted(layer.name),
                    fmt::format("{} more tiles hold {}", found - kTilesNamedPerRule, what));
            }
        }
    }

    // An object whose position could be read. The pointer borrows from the map's own object list;
    // the centre is in pixels from the bottom left, already shifted for the player's start.
    struct Placed {
        const ValueMap* object;
        bool isStart;
        Vec2 centre;
    };

    void checkObjects() {
        auto group = std::find_if(_map.objectGroups.begin(), _map.objectGroups.end(),
                                  [](const auto& each) { return each.name == "objs"; });
        // A map with no "objs" group has been reported by checkLayers, so nothing is added for it
        // here.
        if (group == _map.objectGroups.end() || !checkObjectCount(group->objects.size())) {
            return;
        }
        std::vector<Placed> placed;
        int starts = 0;
        for (const engine::Value& value : group->objects) {
            const ValueMap& object = value.asValueMap();
            // The name "play" has a meaning only in a stage; in an arena chunk or an unknown map
            // such an object is treated like the others.
            const bool isStart = _purpose.kind == Kind::Stage &&
                                 engine::valueFor(object, "name").asString() == "play";
            starts += isStart ? 1 : 0;
            int x = 0, y = 0;
            if (!positionOf(object, x, y)) {
                add(objectAt(object),
                    "it needs integer properties \"x\" and \"y\": the game places it by them");
                // The object is left out of the placement checks, but a "play" object has already
                // been counted, so it is not reported as missing as well.
                continue;
            }
            if (_purpose.kind == Kind::Stage && !isStart && !_purpose.isAwardStage()) {
                checkEnemyKind(object);
            }
            // The player starts in the middle of the tile "play" marks; everything else stands
            // on the marked point.
            const float shift = isStart ? TileMap::kTileSize / 2 : 0.0f;
            // A "play" object at (300, 60) gets the centre (315, 75), half of a 30 pixel tile
            // further on each axis.
            placed.push_back(
                Placed{&object, isStart,
                       Vec2(static_cast<float>(x) + shift, static_cast<float>(y) + shift)});
        }
        if (_purpose.kind == Kind::Stage && starts != 1) {
            add("", fmt::format("a stage needs exactly one \"play\" object, the player's start; "
                                "it has {}",
                                starts));
        }
        // The path grid is sized from the map but filled from the ground layer, and positions are
        // turned into tiles of that layer. If the two sizes differ, these checks would read wrong
        // tiles or cells outside the grid.
        if (_map.layers.empty() || _map.layers.front().width != _map.width ||
            _map.layers.front().height != _map.height) {
            return;
        }
        for (const Placed& each : placed) {
            checkRoom(each);
        }
        auto start = std::find_if(placed.begin(), placed.end(),
                                  [](const Placed& each) { return each.isStart; });
        // Both conditions are needed: the only "play" object may have had no usable position and
        // so be absent from the list. With two starts it would be unclear which one to measure
        // from.
        if (starts == 1 && start != placed.end()) {
            checkReach(*start, placed);
            if (!_purpose.isAwardStage()) {
                checkRoomAtStart(*start, placed);
            }
        }
    }

    // False when the group holds more than the game plays: the game refuses the map, so its
    // objects are not checked one by one.
    bool checkObjectCount(size_t objects) {
        if (_purpose.kind == Kind::Unknown) {
            return true;
        }
        const KindRules& rules = rulesOf(_purpose.kind);
        if (objects <= static_cast<size_t>(rules.objects)) {
            return true;
        }
        add("", fmt::format("its \"objs\" group holds {} objects; the game plays {} with at most "
                            "{} and refuses it",
                            objects, rules.name, rules.objects));
        return false;
    }

    void checkEnemyKind(const ValueMap& object) {
        const engine::Value& type = engine::valueFor(object, "type");
        if (type.getType() != engine::Value::Type::INTEGER) {
            add(objectAt(object), "an enemy needs an integer \"type\": its level-tank kind");
        } else if (type.asInt() < 1) {
            add(objectAt(object),
                fmt::format("type {} is the player's row; enemy kinds start at 1", type.asInt()));
        } else if (DataManager::getInstance()->getLevelTankPropertyById(
                       static_cast<unsigned>(type.asInt())) == nullptr) {
            add(objectAt(object),
                fmt::format("type {} names no row of the level-tank table", type.asInt()));
        }
    }

    // Rows count upwards from the bottom here, as object positions do, while the layer stores its
    // top row first. Outside the layer there is no wall, so a circle reaching past the edge is not
    // stopped by it; checkRoom tests the edge on its own.
    ETileKind kindAt(int column, int rowFromBottom) const {
        const TMXLayerInfo& ground = _map.layers.front();
        if (column < 0 || rowFromBottom < 0 || column >= ground.width ||
            rowFromBottom >= ground.height) {
            return TK_NONE;
        }
        // In a layer 60 wide and 32 high, column 5 of the bottom row is 31 * 60 + 5 = 1865.
        const size_t index = static_cast<size_t>(ground.height - 1 - rowFromBottom) *
                                 static_cast<size_t>(ground.width) +
                             static_cast<size_t>(column);
        return tileKindOfGID(ground.gids[index] & ~TMXMapInfo::kFlipBits);
    }

    // Bricks count as walls for a tank standing there, unlike in steelAt, which serves the line of
    // fire.
    bool blocks(int column, int rowFromBottom) const {
        const ETileKind kind = kindAt(column, rowFromBottom);
        return kind == TK_SOLID || kind == TK_BREAKABLE;
    }

    bool steelAt(const Vec2& point) const {
        // Rounding down and not towards zero keeps a point at x = -5 in column -1, outside the
        // map, where a plain cast would put it in column 0.
        return kindAt(static_cast<int>(std::floor(point.x / kTile)),
                      static_cast<int>(std::floor(point.y / kTile))) == TK_SOLID;
    }

    // Clear of the map's edge, where tanks are held back, and of every wall a tank's circle
    // would touch standing there.
    void checkRoom(const Placed& each) {
        const Vec2& c = each.centre;
        const float width = static_cast<float>(_map.width * kTile);
        const float height = static_cast<float>(_map.height * kTile);
        const float margin = TileMap::kEdgeMargin;
        if (c.x <= margin || c.x >= width - margin || c.y <= margin || c.y >= height - margin) {
            add(objectAt(*each.object),
                fmt::format("it stands within {} pixels of the map's edge, where tanks are held "
                            "back",
                            margin));
            // One finding per object is enough, so an object at the edge is not tested for walls
            // too.
            return;
        }
        // Only the tiles under the circle's bounding square are looked at: a radius of 20 around x
        // = 100 covers columns 2 to 4.
        const int firstColumn = static_cast<int>(std::floor((c.x - _radius) / kTile));
        const int lastColumn = static_cast<int>(std::floor((c.x + _radius) / kTile));
        const int firstRow = static_cast<int>(std::floor((c.y - _radius) / kTile));
        const int lastRow = static_cast<int>(std::floor((c.y + _radius) / kTile));
        for (int column = firstColumn; column <= lastColumn; ++column) {
            for (int row = firstRow; row <= lastRow; ++row) {
                // The distance from the centre to the nearest point of the tile, 0 on an axis
                // where the centre lies within it. With c.x = 100, column 2 spans 60 to 90 and
                // gives 10, column 3 gives 0 and column 4 gives 20.
                const float dx = std::max({column * kTile - c.x, 0.0f, c.x - (column + 1) * kTile});
                const float dy = std::max({row * kTile - c.y, 0.0f, c.y - (row + 1) * kTile});
                // The comparison is strict, so a circle that just meets a tile's side, such as
                // radius 20 at distance 20, still has room.
                if (dx * dx + dy * dy < _radius * _radius && blocks(column, row)) {
                    add(objectAt(*each.object),
                        fmt::format("a tank of radius {} standing here touches the wall at tile "
                                    "({}, {}) of layer \"{}\"",
                                    _radius, column, _map.height - 1 - row,
                                    _map.layers.front().name));
                    return;
                }
            }
        }
    }

    // The path grid as the battlefield builds it: of a cell's four tiles the last blocking one
    // decides, steel shutting the cell and bricks leaving it open.
    void fillPathGrid(PathGrid& grid) const {
        const TMXLayerInfo& ground = _map.layers.front();
        for (int i = 0; i < ground.width / 2; ++i) {
            for (int j = 0; j < ground.height / 2; ++j) {
                Cell* cell = grid.getCells().Get(i, j);
                // The tiles are visited bottom left, top left, bottom right, top right. Steel at
                // the bottom left with bricks at the top right therefore leaves the cell open, and
                // the other way round shuts it; changing the loop order would change the result.
                for (int dx = 0; dx < 2; ++dx) {
                    for (int dy = 0; dy < 2; ++dy) {
                        const size_t row = static_cast<size_t>(ground.height - 1 - (2 * j + dy));
                        const ETileKind kind = tileKindOfGID(
                            ground.gids[row * static_cast<size_t>(ground.width) + 2 * i + dx] &
                            ~TMXMapInfo::kFlipBits);
                        if (kind == TK_BREAKABLE) {
                            cell->setWeight(1);
                        } else if (kind == TK_SOLID) {
                            cell->setWeight(4);
                        }
                    }
                }
            }
        }
    }

    void checkReach(const Placed& start, const std::vector<Placed>& placed) {
        // One cell covers two by two tiles, so a stage of 60 × 32 tiles gets a grid of 30 × 16. It
        // is filled once and serves all the searches below.
        PathGrid grid(_map.width / 2, _map.height / 2);
        fillPathGrid(grid);
        auto cellOf = [](const Vec2& p) {
            return Vec2(std::trunc(p.x / PathGrid::kCellSize),
                        std::trunc(p.y / PathGrid::kCellSize));
        };
        for (const Placed& each : placed) {
            // Comparing addresses works because the start is an element of this same list. An
            // object in the start's own cell needs no route and is not searched for.
            if (&each == &start || cellOf(each.centre) == cellOf(start.centre)) {
                continue;
            }
            if (grid.findPath(start.centre, each.centre).empty()) {
                add(objectAt(*each.object),
                    "no way over the path grid leads here from the player's start");
            }
        }
    }

    // The player gets a moment to look round: no enemy close by, and none whose gun outreaches
    // the player's with the start in its line of fire from where it stands.
    void checkRoomAtStart(const Placed& start, const std::vector<Placed>& placed) {
        const DataManager* tables = DataManager::getInstance();
        const _TankProperty* player = tables->getLevelTankPropertyById(0);
        for (const Placed& each : placed) {
            if (each.isStart) {
                continue;
            }
            const float distance = each.centre.distance(start.centre);
            // Measured from centre to centre. An object this close gets only this finding and is
            // not tested for its line of fire.
            if (distance < MapChecker::kStartClearance) {
                add(objectAt(*each.object),
                    fmt::format("it stands {:.0f} pixels from the player's start; no enemy may "
                                "stand within {:.0f}",
                                distance, MapChecker::kStartClearance));
                continue;
            }
            const engine::Value& type = engine::valueFor(*each.object, "type");
            // A type that is missing, below 1 or unknown leaves this null and the object is passed
            // over; checkEnemyKind has already reported it.
            const _TankProperty* enemy =
                type.getType() == engine::Value::Type::INTEGER && type.asInt() >= 1
                    ? tables->getLevelTankPropertyById(static_cast<unsigned>(type.asInt()))
                    : nullptr;
            if (player != nullptr && enemy != nullptr &&
                enemy->bulletRadius > player->bulletRadius &&
                inLineOfFire(each.centre, start.centre, static_cast<float>(enemy->bulletRadius))) {
                add(objectAt(*each.object),
                    fmt::format("its bullets fly {} pixels, the player's {}, and the player's "
                                "start lies in their line {:.0f} pixels away with no steel "
                                "between",
                                enemy->bulletRadius, player->bulletRadius, distance));
            }
        }
    }

    // A shot along one of the four headings from `gun` that would reach a tank standing at
    // `target`: bricks between do not count, the first shot brings them down.
    bool inLineOfFire(const Vec2& gun, const Vec2& target, float reach) const {
        const Vec2 offset = target - gun;
        // The shot need not be aimed at the centre: a sideways offset below the tank's radius
        // still hits. From (100, 400) to (110, 100) with radius 20 the offset is (10, -300), so
        // the shot runs along y, downwards.
        const bool alongY = std::fabs(offset.x) < _radius;
        if (!alongY && std::fabs(offset.y) >= _radius) {
            return false;
        }
        const float along = alongY ? offset.y : offset.x;
        // The bullet has only to reach the tank's near side. At 300 pixels with radius 20, a reach
        // of 280 is just enough and 270 is not.
        if (std::fabs(along) > reach + _radius) {
            return false;
        }
        const Vec2 heading =
            alongY ? Vec2(0.0f, along > 0 ? 1.0f : -1.0f) : Vec2(along > 0 ? 1.0f : -1.0f, 0.0f);
        // A third of a tile per step, 10 pixels, so a steel tile lying squarely across the line is
        // sampled and cannot be stepped over.
        const float step = kTile / 3.0f;
        for (float travelled = 0.0f; travelled < std::fabs(along); travelled += step) {
            if (steelAt(gun + heading * travelled)) {
                return false;
            }
        }
        return true;
    }

    // The map and the file name are held by reference and must outlive the Checker; check meets
    // this by using it up within one statement.
    const TMXMapInfo& _map;
    const std::string& _fileName;
    Purpose _purpose;
    float _radius;
    std::vector<MapFinding> _findings;
};

}  // namespace

std::vector<MapFinding> MapChecker::check(const TMXMapInfo& map,
                                          const std::string& fileName) const {
    return Checker(map, fileName, _tankRadius).run();
}

std::vector<MapFinding> MapChecker::checkFile(const std::string& resourceName) const {
    std::string problem;
    std::unique_ptr<TMXMapInfo> map = TMXMapInfo::load(resourceName, &problem);
    if (!map) {
        // Without a parsed map there is nothing else to check, so the loader's reason is the only
        // finding.
        return {MapFinding{"", "the game cannot load it: " + problem}};
    }
    const std::filesystem::path name(resourceName);
    // The folder is cut off because the kind is read from the bare name: "maps/map3.tmx" has to
    // arrive as "map3.tmx".
    std::vector<MapFinding> findings = check(*map, name.filename().string());
    for (const engine::TMXTilesetInfo& set : map->tilesets) {
        if (!engine::FileUtils::getInstance()->isFileExist(set.imageSource)) {
            // Named as the map names it, from its own folder.
            const std::string picture =
                std::filesystem::path(set.imageSource).lexically_relative(name.parent_path());
            findings.push_back(
                MapFinding{"tile set " + quoted(set.name), "its picture " + picture +
                                                               " is missing; the game "
                                                               "cannot load the map without it"});
        }
    }
    return findings;
}

// Half the width of the level player's body picture, taken from the frame's original size. It
// needs the level-tank table and the sprite sheet to be loaded; without either the result is 0,
// and with that radius the wall and line-of-fire tests find nothing.
float MapChecker::levelPlayerRadius() {
    const _TankProperty* player = DataManager::getInstance()->getLevelTankPropertyById(0);
    if (player == nullptr) {
        return 0.0f;
    }
    // A level below 1 in the table is raised to 1 before the picture level is looked up.
    const std::string body = fmt::format("tank_skin_{}_{}_1.png", player->skin,
                                         AnimationUtil::getSkinLvID(std::max(player->Lv, 1)));
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(body);
    return frame != nullptr ? frame->getOriginalSize().width / 2 : 0.0f;
}

// Gives "file: where: what", and drops the middle part for a finding about the map as a whole,
// which has an empty place.
std::string MapChecker::format(const std::string& file, const MapFinding& finding) {
    return finding.where.empty() ? file + ": " + finding.what
                                 : file + ": " + finding.where + ": " + finding.what;
}

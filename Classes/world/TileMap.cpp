/*
 * Builds the battlefield from one level map or a grid of arena maps, then answers where things may
 * move, spawn and break tiles. A point is turned into a chunk, an offset from that chunk's origin
 * and a tile; tile rows count from the top while y grows upwards, so rows are flipped along the
 * way. Paths are searched on a separate grid whose cells cover two by two tiles. init sets the
 * weights of those cells; grinding and blasts later change the tile layers but not the weights.
 */
#include "world/TileMap.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/SimpleAudio.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "data/Util.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Retained.h"
#include "utils/Ground.h"
#include "world/CollisionFlags.h"
#include "world/MovingObject.h"
#include "world/TileKind.h"
#include "world/WorldOwner.h"

namespace {

// Chunk sizes in tiles. They must stay even, because each path cell covers two tiles in both
// directions.
constexpr int kLevelTilesW = 60;
constexpr int kLevelTilesH = 32;
constexpr int kArenaTilesW = 64;
constexpr int kArenaTilesH = 48;
// Chunk grids the nine arena files can fill when a table asks for one they cannot.
constexpr int kMaxFallbackSide = 3;
constexpr float kFramePieceStep = 60.0f;

// trunc(pixels / size) as an int. Whatever lies beyond any battlefield (or is not a number at
// all) becomes -1, outside every chunk, so no conversion can overflow.
int truncatedIndex(float pixels, float size) {
    // Truncation goes towards zero, so -30 / 60 gives 0 and not -1: a point less than one unit
    // below the edge still counts as index 0.
    const float index = std::trunc(pixels / size);
    constexpr float kFar = 1.0e6f;
    return index > -kFar && index < kFar ? static_cast<int>(index) : -1;
}

int tileIndex(float pixels) {
    return truncatedIndex(pixels, TileMap::kTileSize);
}

}  // namespace

TileMap* TileMap::create(EGameMode mode) {
    auto* map = new TileMap(mode);
    return engine::autoreleased(map, map->init());
}

// The geometry is worked out once and passed on, since several members, the path grid among them,
// are sized from it while being initialised.
TileMap::TileMap(EGameMode mode) : TileMap(mode, geometryOf(mode)) {}

// The path grid has half as many cells as tiles each way: three by three arena chunks of 64 x 48
// tiles give 96 x 72 cells.
TileMap::TileMap(EGameMode mode, const Geometry& geometry)
    : _gameMode(mode),
      _chunkCols(geometry.cols),
      _chunkRows(geometry.rows),
      _chunkTilesW(geometry.tilesW),
      _chunkTilesH(geometry.tilesH),
      _chunkPixelSize(static_cast<float>(geometry.tilesW) * kTileSize,
                      static_cast<float>(geometry.tilesH) * kTileSize),
      _cells(geometry.cols * geometry.tilesW / 2, geometry.rows * geometry.tilesH / 2) {}

TileMap::Geometry TileMap::geometryOf(EGameMode mode) {
    if (mode == MODE_LEVEL) {
        return Geometry{1, 1, kLevelTilesW, kLevelTilesH};
    }
    return arenaGeometry();
}

TileMap::Geometry TileMap::arenaGeometry() {
    const _LevelProperty* game = DataManager::getInstance()->getLevelProperty(0);
    const int cols = game ? game->map_size[0] : 0;
    const int rows = game ? game->map_size[1] : 0;
    // Each chunk needs a file of its own, and there are nine.
    if (cols >= 1 && rows >= 1 && cols <= kArenaChunkFiles && rows <= kArenaChunkFiles &&
        cols * rows <= kArenaChunkFiles) {
        return Geometry{cols, rows, kArenaTilesW, kArenaTilesH};
    }
    // Each side is cut on its own: 5 x 2 would need ten files and becomes 3 x 2, and a missing
    // record, read as 0 x 0, becomes 1 x 1. Three by three is the most this can give, which uses
    // exactly the nine files.
    const int fitCols = std::clamp(cols, 1, kMaxFallbackSide);
    const int fitRows = std::clamp(rows, 1, kMaxFallbackSide);
    engine::log("TileMap: map_size %d x %d does not fit the %d arena chunk files; using %d x %d",
                cols, rows, kArenaChunkFiles, fitCols, fitRows);
    return Geometry{fitCols, fitRows, kArenaTilesW, kArenaTilesH};
}

bool TileMap::init() {
    if (!Node::init()) {
        return false;
    }
    // Children are drawn in the order they are added, so the canopy covers whatever moves in the
    // world node, and the ground lies under both.
    _backgroundNode = engine::Node::create();
    _worldNode = engine::Node::create();
    _canopyNode = engine::Node::create();
    addChild(_backgroundNode);
    addChild(_worldNode);
    addChild(_canopyNode);
    // Set before the frame is laid, because layFrame and createGreatWall measure themselves by the
    // map size.
    setMapSize(engine::Size(_chunkPixelSize.width * static_cast<float>(_chunkCols),
                            _chunkPixelSize.height * static_cast<float>(_chunkRows)));

    int shuffledFiles[kArenaChunkFiles];
    // Numbers 1 to 9, one per arena file. Shuffling the list and giving chunk n entry n means no
    // file appears twice in a battle.
    std::iota(shuffledFiles, shuffledFiles + kArenaChunkFiles, 1);
    if (!isLevel()) {
        Util::RandomIntArray(shuffledFiles, kArenaChunkFiles);
    }
    for (int chunk = 0; chunk < getChunkCount(); ++chunk) {
        const std::string file = chunkFileName(chunk, shuffledFiles);
        // loadChunk replaces a map without a "ground" layer or "objs" group by an open one that
        // has both, so the layer is used below without a test.
        engine::TMXTiledMap* map = loadChunk(file);
        placeChunk(chunk, map);
        fillPathCells(chunk, map->getLayer("ground"), file);
    }
    layGround();
    if (!isLevel()) {
        layFrame();
    }
    return true;
}

std::string TileMap::chunkFileName(int chunk, const int* shuffledFiles) const {
    if (isLevel()) {
        return "maps/level" + std::to_string(UserData::getInstance()->getCurLevel()) + ".tmx";
    }
    return "maps/map" + std::to_string(shuffledFiles[chunk]) + ".tmx";
}

engine::TMXTiledMap* TileMap::loadChunk(const std::string& file) {
    engine::TMXTiledMap* map = engine::TMXTiledMap::create(file);
    // Each test relies on the ones before it: layers are asked for only on a map that loaded, and
    // objects are counted only in a group that exists. The first failure is the one logged.
    std::string missing;
    if (map == nullptr) {
        missing = "a readable map";
    } else if (map->getLayer("ground") == nullptr) {
        missing = "its \"ground\" layer";
    } else if (map->getObjectGroup("objs") == nullptr) {
        missing = "its \"objs\" group";
    } else if (const size_t objects = map->getObjectGroup("objs")->getObjects().size();
               objects > static_cast<size_t>(maxObjects())) {
        missing = "a playable number of objects (" + std::to_string(objects) + ", of at most " +
                  std::to_string(maxObjects()) + ")";
    }
    if (missing.empty()) {
        return map;
    }
    // The battle goes on over open ground rather than not at all.
    engine::log("TileMap: %s lacks %s; an empty chunk stands in for it", file.c_str(),
                missing.c_str());
    _unusableChunkFiles.push_back(file);
    return createOpenChunk();
}

engine::TMXTiledMap* TileMap::createOpenChunk() const {
    engine::TMXMapInfo info;
    info.resourceName = "open chunk";
    info.width = _chunkTilesW;
    info.height = _chunkTilesH;
    info.tileSize = engine::Size(kTileSize, kTileSize);
    engine::TMXLayerInfo ground;
    ground.name = "ground";
    ground.width = _chunkTilesW;
    ground.height = _chunkTilesH;
    // One zero per tile, where 0 is no tile: an arena chunk takes 64 * 48 = 3072 of them.
    ground.gids.assign(static_cast<size_t>(_chunkTilesW) * static_cast<size_t>(_chunkTilesH), 0);
    info.layers.push_back(std::move(ground));
    engine::TMXObjectGroupInfo objects;
    objects.name = "objs";
    info.objectGroups.push_back(std::move(objects));
    return engine::TMXTiledMap::createWithInfo(info);
}

// Has to be called once per chunk and in chunk order: the map, canopy and terrain lists each gain
// one entry here, and the chunk number is later the index into all three.
void TileMap::placeChunk(int chunk, engine::TMXTiledMap* map) {
    _chunkMaps.pushBack(map);
    _worldNode->addChild(map);
    map->setPosition(getChunkOrigin(chunk));
    engine::TMXLayer* canopy = map->getLayer("tree");
    if (canopy != nullptr) {
        // Held while it changes parents, which would otherwise let go of it in between.
        const engine::Retained<engine::TMXLayer> moving(canopy);
        canopy->removeFromParent();
        _canopyNode->addChild(canopy);
        _canopyLayers.pushBack(canopy);
        // The canopy no longer inherits the map's place, so it is given the same one under its new
        // parent.
        canopy->setPosition(map->getPosition());
    }
    // A null is stored too when the chunk has no canopy; leaving it out would shift the entries of
    // later chunks.
    _canopyOfChunk.push_back(canopy);
    engine::TMXLayer* terrain = nullptr;
    // Terrain is the first tile layer found among the children, whatever its name. The canopy must
    // have been moved out by now, or it could be taken for the terrain.
    for (engine::Node* child : map->getChildren()) {
        terrain = dynamic_cast<engine::TMXLayer*>(child);
        if (terrain != nullptr) {
            break;
        }
    }
    _terrainOfChunk.push_back(terrain);
}

void TileMap::fillPathCells(int chunk, engine::TMXLayer* ground, const std::string& file) {
    const int column = chunk % _chunkCols;
    const int row = chunk / _chunkCols;
    bool foreignTiles = false;
    for (int i = 0; i < _chunkTilesW / 2; ++i) {
        for (int j = 0; j < _chunkTilesH / 2; ++j) {
            // Chunk column 1 in an arena starts at cell 64 * 1 / 2 = 32, so its cell i = 3 is
            // column 35 of the whole grid.
            Cell* cell =
                _cells.getCells().Get(i + _chunkTilesW * column / 2, j + _chunkTilesH * row / 2);
            // The last blocking tile in this order decides, so bricks after steel leave the
            // cell open: tanks can blast their way through.
            for (int dx = 0; dx < 2; ++dx) {
                // The four tiles are visited lower left, upper left, lower right, upper right.
                // Steel at the lower left with brick at the upper right ends at weight 1; the
                // other way round it ends at 4. A cell without blocking tiles keeps the weight it
                // had.
                for (int dy = 0; dy < 2; ++dy) {
                    const uint32_t gid =
                        ground->getTileGIDAt(2 * i + dx, _chunkTilesH - 1 - (2 * j + dy));
                    // Collected over the whole chunk, so a file is reported once and not per tile.
                    foreignTiles = foreignTiles || gid > kMaxTileGID;
                    const ETileKind kind = tileKindOfGID(gid);
                    if (kind == TK_BREAKABLE) {
                        cell->setWeight(1);
                    } else if (kind == TK_SOLID) {
                        cell->setWeight(4);
                    }
                }
            }
        }
    }
    if (foreignTiles) {
        engine::log("TileMap: %s holds tile ids above %u; they count as empty ground", file.c_str(),
                    kMaxTileGID);
    }
}

void TileMap::layGround() {
    // One chunk beyond the battlefield on every side. Chunk sides are whole periods of the
    // ground's pattern, so it lies as it would from the field's corner.
    Ground* ground =
        Ground::create(engine::Size(_chunkPixelSize.width * static_cast<float>(_chunkCols + 2),
                                    _chunkPixelSize.height * static_cast<float>(_chunkRows + 2)));
    if (ground == nullptr) {
        return;
    }
    // Anchored at its lower left corner and moved back by one chunk, the ground of a
    // three-chunk-wide field spans five chunks, from one before the field to one after it.
    ground->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    ground->setPosition(-_chunkPixelSize.width, -_chunkPixelSize.height);
    _backgroundNode->addChild(ground);
}

void TileMap::layFrame() {
    const float w = getMapSize().width;
    const float h = getMapSize().height;
    const float m = kEdgeMargin;
    // Pictures are picked by position in the list: top, left, right, bottom, then the corners
    // lower left, lower right, upper left, upper right. Reordering the list would put them in the
    // wrong places.
    createGreatWall(EO_HORIZONTAL, engine::Vec2(m, h + m), kFramePictures[0]);
    createGreatWall(EO_VERTICAL, engine::Vec2(-m, m), kFramePictures[1]);
    createGreatWall(EO_VERTICAL, engine::Vec2(w + m, m), kFramePictures[2]);
    createGreatWall(EO_HORIZONTAL, engine::Vec2(m, -m), kFramePictures[3]);
    createGreatWall(EO_CORNER, engine::Vec2(-m, -m), kFramePictures[4]);
    createGreatWall(EO_CORNER, engine::Vec2(w + m, -m), kFramePictures[5]);
    createGreatWall(EO_CORNER, engine::Vec2(-m, h + m), kFramePictures[6]);
    createGreatWall(EO_CORNER, engine::Vec2(w + m, h + m), kFramePictures[7]);
}

void TileMap::createGreatWall(EOrientation orientation, const engine::Vec2& start,
                              const std::string& image) {
    // A corner keeps these defaults: one piece and no advance.
    int pieces = 1;
    engine::Vec2 advance;
    if (orientation == EO_HORIZONTAL) {
        // Only whole pieces are laid: a width of 3000 gives 50, and a remainder shorter than 60
        // adds none.
        pieces = static_cast<int>(getMapSize().width / kFramePieceStep);
        advance = engine::Vec2(kFramePieceStep, 0.0f);
    } else if (orientation == EO_VERTICAL) {
        pieces = static_cast<int>(getMapSize().height / kFramePieceStep);
        advance = engine::Vec2(0.0f, kFramePieceStep);
    }
    engine::Vec2 point(std::trunc(start.x), std::trunc(start.y));
    for (int i = 0; i < pieces; ++i) {
        engine::Sprite* piece = engine::Sprite::create(image);
        // A picture that cannot be loaded ends this side alone; the caller goes on with the
        // others.
        if (piece == nullptr) {
            return;
        }
        piece->setPosition(point);
        _backgroundNode->addChild(piece);
        point += advance;
    }
}

void TileMap::addMovingObject(MovingObject* object) {
    _worldNode->addChild(object);
}

void TileMap::tick(float dt) {
    if (_blastSoundCooldown > 0.0f) {
        _blastSoundCooldown = std::max(_blastSoundCooldown - dt, 0.0f);
    }
    for (int chunk = 0; chunk < static_cast<int>(_chunkMaps.size()); ++chunk) {
        engine::TMXTiledMap* map = _chunkMaps.at(static_cast<size_t>(chunk));
        // The chunk's position is converted as a point of this map's parent, so the result is its
        // place on screen only while this node and the world node stay at their parents' origin,
        // unscaled.
        const engine::Vec2 screen =
            getParent() ? getParent()->convertToWorldSpace(map->getPosition()) : map->getPosition();
        // A chunk that merely touches the screen's edge is hidden: with a width of 1000, x = -1000
        // is hidden and x = -999 is shown.
        const bool hidden = screen.x + _chunkPixelSize.width <= 0.0f || screen.x >= kCullWidth ||
                            screen.y + _chunkPixelSize.height <= 0.0f || screen.y >= kCullHeight;
        map->setVisible(!hidden);
        // The canopy hangs under another node than its map, so hiding the map does not hide it.
        if (engine::TMXLayer* canopy = getCanopyLayer(chunk)) {
            canopy->setVisible(!hidden);
        }
    }
}

// Gives the kind of a blocking tile and 0 for anything that lets things pass. A missing layer or a
// tile outside the chunk counts as open, so the edge of the field has to be guarded elsewhere, by
// outsideMargin.
int TileMap::checkTiled(engine::TMXLayer* layer, int column, int row) const {
    if (layer == nullptr || column < 0 || column >= _chunkTilesW || row < 0 ||
        row >= _chunkTilesH) {
        return 0;
    }
    const ETileKind kind = tileKindOfGID(layer->getTileGIDAt(column, row));
    return kind == TK_SOLID || kind == TK_BREAKABLE ? kind : 0;
}

bool TileMap::blocksAt(const engine::Vec2& point) const {
    const int chunk = getChunkIndex(point);
    const engine::Vec2 local = point - getChunkOrigin(chunk);
    return probeBlocks(getTerrainLayer(chunk), local.x, local.y);
}

bool TileMap::probeBlocks(engine::TMXLayer* layer, float x, float y) const {
    return checkTiled(layer, tileIndex(x), probeRow(y)) != 0;
}

int TileMap::probeRow(float y) const {
    // Rows from a probe's y, not the cell row: at an exact tile line it names the tile below.
    const float row = static_cast<float>(_chunkTilesH) - 1.0f - (y - kTileSize) / kTileSize;
    // With 48 rows, a y of 2.5 tiles gives 45.5, so row 45, the same as the flipped cell row 48 -
    // 1 - 2. A y of exactly 2 tiles gives 46, one row further down.
    return truncatedIndex(row, 1.0f);
}

// True proves that no probe in the square can hit a blocking tile. False proves nothing: it only
// sends the caller on to the separate probes.
bool TileMap::openAround(engine::TMXLayer* layer, const engine::Vec2& local, float r) const {
    // Columns grow with x and rows fall with y, so every probe in the square looks into a tile
    // between its corners' (-1 stands for far beyond, where that order breaks).
    const int left = tileIndex(local.x - r);
    const int right = tileIndex(local.x + r);
    const int top = probeRow(local.y + r);
    const int bottom = probeRow(local.y - r);
    // A span above 2 means more than three tiles across, where looking at the whole square could
    // cost more than the nine probes it replaces. Indices out of order come from the -1 for far
    // away.
    if (left < 0 || top < 0 || right < left || bottom < top || right - left > 2 ||
        bottom - top > 2) {
        return false;
    }
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (checkTiled(layer, column, row) != 0) {
                return false;
            }
        }
    }
    return true;
}

bool TileMap::checkDestroyTiled(engine::TMXLayer* layer, int column, int row, int power) const {
    constexpr int kBreaksEverything = 5;
    if (layer == nullptr || column < 0 || column >= _chunkTilesW || row < 0 ||
        row >= _chunkTilesH) {
        return false;
    }
    // With power 5 or more the tile's kind is not looked at, so an empty tile passes too. Below
    // that, breakable tiles alone do.
    return power >= kBreaksEverything ||
           tileKindOfGID(layer->getTileGIDAt(column, row)) == TK_BREAKABLE;
}

engine::Vec2 TileMap::getSpawnPosition(bool forPlayer) const {
    // Both ends of the range can be drawn, hence the - 1. A level has a single chunk, so the draw
    // gives 0 there.
    const int chunk = engine::random(0, getChunkCount() - 1);
    engine::TMXObjectGroup* group = getObjectGroup(chunk);
    if (isLevel() && forPlayer) {
        const engine::ValueMap& play = group->getObject("play");
        if (play.empty()) {
            engine::log(
                "TileMap: the level has no \"play\" object; the player starts in the middle");
            return getChunkCentre(chunk);
        }
        // "play" marks a tile's corner; the player starts at its centre.
        return engine::Vec2(engine::valueFor(play, "x").asFloat() + kTileSize / 2,
                            engine::valueFor(play, "y").asFloat() + kTileSize / 2);
    }
    const engine::ValueVector& spawns = group->getObjects();
    // Only a chunk that stands in for an unusable file (open ground, logged when built) has no
    // spawn points.
    if (spawns.empty()) {
        return getChunkCentre(chunk);
    }
    // The chunk is drawn first and the point second, so points in sparse chunks come up more
    // often: with two chunks holding 1 and 4 points, the lone point has a chance of 1/2 and each
    // of the others 1/8.
    const engine::ValueMap& spawn =
        spawns[static_cast<size_t>(engine::random(0, static_cast<int>(spawns.size()) - 1))]
            .asValueMap();
    return getChunkOrigin(chunk) + engine::Vec2(engine::valueFor(spawn, "x").asFloat(),
                                                engine::valueFor(spawn, "y").asFloat());
}

engine::Vec2 TileMap::getSpawnPosition(
    bool forPlayer, const std::function<bool(const engine::Vec2&)>& taken) const {
    // A level's player has one fixed start, so taken is not asked.
    if (isLevel() && forPlayer) {
        return getSpawnPosition(forPlayer);
    }
    // Free points of the whole field go into one list, so each has the same chance, unlike the
    // draw by chunk above.
    std::vector<engine::Vec2> free;
    for (int chunk = 0; chunk < getChunkCount(); ++chunk) {
        const engine::TMXObjectGroup* group = getObjectGroup(chunk);
        if (group == nullptr) {
            continue;
        }
        for (const engine::Value& object : group->getObjects()) {
            const engine::ValueMap& spawn = object.asValueMap();
            const engine::Vec2 point =
                getChunkOrigin(chunk) + engine::Vec2(engine::valueFor(spawn, "x").asFloat(),
                                                     engine::valueFor(spawn, "y").asFloat());
            if (!taken(point)) {
                free.push_back(point);
            }
        }
    }
    if (free.empty()) {
        // With no free point left the plain draw decides, so the result may be a point that taken
        // refused.
        return getSpawnPosition(forPlayer);
    }
    return free[static_cast<size_t>(engine::random(0, static_cast<int>(free.size()) - 1))];
}

std::vector<engine::ValueMap> TileMap::getEnemyInfosByLevelMode() const {
    std::vector<engine::ValueMap> infos;
    engine::TMXObjectGroup* group = getObjectGroup(0);
    if (group == nullptr) {
        return infos;
    }
    // Enemies are the objects whose properties differ from those of "play". The comparison is by
    // content, so an exact copy of "play" is left out too; without a "play" object, play is empty
    // and no object with properties is dropped.
    const engine::ValueMap& play = group->getObject("play");
    for (const engine::Value& object : group->getObjects()) {
        if (object.asValueMap() != play) {
            infos.push_back(object.asValueMap());
        }
    }
    return infos;
}

engine::Vec2 TileMap::getRandomValidPosition() const {
    const int chunk = engine::random(0, getChunkCount() - 1);
    const int a = engine::random(0, _chunkTilesW - 1);
    // b counts from the bottom and is flipped for the lookup: in a chunk of 48 rows, b = 0 reads
    // row 47. An open draw gives the tile's lower left corner, not its centre.
    const int b = engine::random(0, _chunkTilesH - 1);
    engine::Vec2 local;
    // A blocked draw is not drawn again: the pickup lands on the chunk's corner instead.
    if (checkTiled(getTerrainLayer(chunk), a, _chunkTilesH - 1 - b) == 0) {
        local = engine::Vec2(static_cast<float>(a) * kTileSize, static_cast<float>(b) * kTileSize);
    }
    return getChunkOrigin(chunk) + local;
}

engine::Vec2 TileMap::getRandomValidPositionTile() const {
    const int x = engine::random(0, _chunkTilesW / 2);
    const int y = engine::random(0, _chunkTilesH / 2);
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

bool TileMap::outsideMargin(float coordinate, float size) const {
    // The margin lines themselves count as outside.
    return coordinate <= kEdgeMargin || coordinate >= size - kEdgeMargin;
}

// step is both input and result: the caller passes the wish and gets back what is left of it. The
// return value holds the HIT_ flags of what stopped it, 0 for nothing.
int TileMap::moveCollisionByMovingObject(MovingObject* object, engine::Vec2& step,
                                         bool /*unused*/) {
    if (object == nullptr || !object->getIsValid()) {
        step = engine::Vec2::zero();
        return 0;
    }
    const engine::Vec2 next = object->getPosition() + step;
    const bool outX = outsideMargin(next.x, getMapSize().width);
    const bool outY = outsideMargin(next.y, getMapSize().height);
    if (outX || outY) {
        if (object->getMOType() != MO_TANK) {
            // Anything but a tank ends its check at the edge: the step stays as it was and the
            // terrain is not looked at.
            return HIT_EDGE;
        }
        // A tank loses only the axis that leaves the field, so it can slide along the edge. No
        // flag reports this.
        step.x = outX ? 0.0f : step.x;
        step.y = outY ? 0.0f : step.y;
    }
    return trimStepByTerrain(*object, step);
}

int TileMap::trimStepByTerrain(const MovingObject& object, engine::Vec2& step) const {
    // Probes are placed around the wished position, and in the one chunk that holds its centre; a
    // probe reaching past that chunk finds no tile and so counts as open.
    const engine::Vec2 next = object.getPosition() + step;
    const float r = std::trunc(object.getCollisionR());
    const int chunk = getChunkIndex(next);
    engine::TMXLayer* layer = getTerrainLayer(chunk);
    const engine::Vec2 local = next - getChunkOrigin(chunk);
    // Most steps, a bullet's above all, are among open tiles only: a few tiles looked at once
    // then answer for all nine probes.
    if (openAround(layer, local, r)) {
        return 0;
    }
    auto blocks = [&](float x, float y) { return probeBlocks(layer, x, y); };
    int flags = 0;
    // Cancels one axis, but only when the step heads towards the blocked side, so an object
    // already touching a wall can move away from it. Because the component is changed in place,
    // later tests see 0 and cannot flag that axis again.
    auto stop = [&](bool towards, float& component, int flag) {
        if (towards) {
            flags |= flag;
            component = 0.0f;
        }
    };
    if (blocks(local.x - r, local.y)) {
        stop(step.x < 0.0f, step.x, HIT_LEFT);
    }
    if (blocks(local.x + r, local.y)) {
        stop(step.x > 0.0f, step.x, HIT_RIGHT);
    }
    if (blocks(local.x, local.y + r)) {
        stop(step.y > 0.0f, step.y, HIT_UP);
    }
    if (blocks(local.x, local.y - r)) {
        stop(step.y < 0.0f, step.y, HIT_DOWN);
    }
    // A side hit ends the check before the corners. Against a wall on the right, a step of (3, 2)
    // becomes (0, 2) and the tank slides up; the corner probes might lie in the same wall and stop
    // that as well.
    if (flags != 0) {
        return flags;
    }
    // A wall piece small enough to pass between the probes may come under a tank's body, but
    // its centre never goes onto it: a tank with every probe around it blocked could not get
    // off again. One already there (its map came so) may leave.
    if (object.getMOType() == MO_TANK && blocks(local.x, local.y) &&
        !blocksAt(object.getPosition())) {
        // Both directions of each axis are tried, but at most one fits the sign of the step, so
        // this clears the step and flags where it was heading.
        stop(step.x < 0.0f, step.x, HIT_LEFT);
        stop(step.x > 0.0f, step.x, HIT_RIGHT);
        stop(step.y > 0.0f, step.y, HIT_UP);
        stop(step.y < 0.0f, step.y, HIT_DOWN);
        return flags;
    }
    // A corner the side probes pass by still stops a step heading into it, on both axes.
    const float r2 = std::trunc(r * 0.8f);
    // Upper left, upper right, lower left, lower right, as signs of x and y.
    const float sides[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    for (const auto& side : sides) {
        if (blocks(local.x + side[0] * r2, local.y + side[1] * r2)) {
            // The product is positive when the step heads to the corner's side. With the upper
            // right corner blocked, a step of (3, -2) gives 3 and -2: x is stopped and y goes on.
            stop(step.x * side[0] > 0.0f, step.x, side[0] < 0.0f ? HIT_LEFT : HIT_RIGHT);
            stop(step.y * side[1] > 0.0f, step.y, side[1] > 0.0f ? HIT_UP : HIT_DOWN);
        }
    }
    return flags;
}

// Clears a way instead of stopping: the step is trimmed at the field's edge alone, tiles in the
// square around the new position are removed, and the result is 0 throughout.
int TileMap::grindCollisionByMovingObject(MovingObject* object, engine::Vec2& step,
                                          bool /*unused*/) {
    if (object == nullptr || !object->getIsValid()) {
        return 0;
    }
    engine::Vec2 next = object->getPosition() + step;
    step.x = outsideMargin(next.x, getMapSize().width) ? 0.0f : step.x;
    step.y = outsideMargin(next.y, getMapSize().height) ? 0.0f : step.y;
    // Worked out again after the trimming, so the tiles cleared are those around the place the
    // object can really reach.
    next = object->getPosition() + step;
    const float r = std::trunc(object->getCollisionR());
    const int chunk = getChunkIndex(next);
    engine::TMXLayer* layer = getTerrainLayer(chunk);
    if (layer == nullptr) {
        return 0;
    }
    engine::TMXLayer* canopy = getCanopyLayer(chunk);
    const engine::Vec2 local = next - getChunkOrigin(chunk);
    // Limited to the chunk up front; the tiles beyond it are not this chunk's to clear.
    const int i0 = std::max(tileIndex(local.x - r), 0);
    const int i1 = std::min(tileIndex(local.x + r), _chunkTilesW - 1);
    const int j0 = std::max(tileIndex(local.y - r), 0);
    const int j1 = std::min(tileIndex(local.y + r), _chunkTilesH - 1);
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            const int row = _chunkTilesH - 1 - j;
            // The kind is not checked: solid tiles go as well as breakable ones, and the canopy
            // over them with them.
            layer->setTileGID(0, i, row);
            if (canopy != nullptr) {
                canopy->setTileGID(0, i, row);
            }
        }
    }
    return 0;
}

void TileMap::boomCollision(const engine::Vec2& point, float radius, int power) {
    const int chunk = getChunkIndex(point);
    // The index is not limited by getChunkIndex, so it is checked before the origin and layer are
    // used.
    if (chunk < 0 || chunk >= getChunkCount()) {
        return;
    }
    const engine::Vec2 local = point - getChunkOrigin(chunk);
    // The radius spans a square of tiles, not a circle, and a blast near a chunk's border leaves
    // the neighbouring chunk as it is.
    blastTiles(chunk, point, tileIndex(local.x - radius), tileIndex(local.x + radius),
               tileIndex(local.y - radius), tileIndex(local.y + radius), power);
}

void TileMap::boomCollisionByRect(const engine::Vec2& point, const engine::Rect& rect, int power) {
    const int chunk = getChunkIndex(point);
    if (chunk < 0 || chunk >= getChunkCount()) {
        return;
    }
    const engine::Vec2 origin = getChunkOrigin(chunk);
    // The rectangle is in map coordinates and is shifted into the chunk. The point only chooses
    // the chunk and the place of the sound; it need not be the rectangle's centre.
    blastTiles(chunk, point, tileIndex(rect.getMinX() - origin.x),
               tileIndex(rect.getMaxX() - origin.x), tileIndex(rect.getMinY() - origin.y),
               tileIndex(rect.getMaxY() - origin.y), power);
}

void TileMap::blastTiles(int chunk, const engine::Vec2& point, int i0, int i1, int j0, int j1,
                         int power) {
    engine::TMXLayer* layer = getTerrainLayer(chunk);
    // One broken tile is enough for the brick sound; a blast that breaks nothing still makes the
    // steel one.
    bool broke = false;
    // Only tiles inside the chunk can break, so the ranges are cut to it before walking them.
    for (int i = std::max(i0, 0); i <= std::min(i1, _chunkTilesW - 1); ++i) {
        for (int j = std::max(j0, 0); j <= std::min(j1, _chunkTilesH - 1); ++j) {
            const int row = _chunkTilesH - 1 - j;
            if (checkDestroyTiled(layer, i, row, power)) {
                layer->setTileGID(0, i, row);
                broke = true;
            }
        }
    }
    playBlastSound(point, broke);
}

void TileMap::playBlastSound(const engine::Vec2& point, bool broke) {
    if (_blastSoundCooldown > 0.0f) {
        return;
    }
    const float volume = _owner ? _owner->getSoundVolume(point) : 0.0f;
    if (volume != 0.0f) {
        SimpleAudio::getInstance()->playAudioEffectByType(broke ? AUDIO_HIT_BRICK : AUDIO_HIT_STEEL,
                                                          volume, false);
        // Started only by a sound that was played, so a blast too far away to hear does not
        // silence a near one right after it. tick counts it down.
        _blastSoundCooldown = kBlastSoundCooldown;
    }
}

void TileMap::clearCells() {
    _cells.clearCells();
}

void TileMap::startPathFinding(const AStarOrder& order, int startX, int startY, int goalX,
                               int goalY) {
    _cells.startPathFinding(order, startX, startY, goalX, goalY);
}

std::deque<engine::Vec2> TileMap::fullFillPathData(int startX, int startY, int goalX,
                                                   int goalY) const {
    return _cells.fullFillPathData(startX, startY, goalX, goalY);
}

std::deque<engine::Vec2> TileMap::findPath(const engine::Vec2& from, const engine::Vec2& to) {
    return _cells.findPath(from, to);
}

// Chunks are numbered row by row from the lower left: with three columns, column 2 of row 1 is
// chunk 5. The result is not checked, so a point off the field can give a number no chunk has.
int TileMap::getChunkIndex(const engine::Vec2& point) const {
    const int column = truncatedIndex(point.x, _chunkPixelSize.width);
    const int row = truncatedIndex(point.y, _chunkPixelSize.height);
    return column + row * _chunkCols;
}

engine::Vec2 TileMap::getChunkOrigin(int chunk) const {
    // The reverse of the numbering: with three columns, chunk 5 gives column 5 % 3 = 2 and row 5 /
    // 3 = 1.
    return engine::Vec2(static_cast<float>(chunk % _chunkCols) * _chunkPixelSize.width,
                        static_cast<float>(chunk / _chunkCols) * _chunkPixelSize.height);
}

engine::Vec2 TileMap::getChunkCentre(int chunk) const {
    return getChunkOrigin(chunk) +
           engine::Vec2(_chunkPixelSize.width / 2, _chunkPixelSize.height / 2);
}

engine::TMXLayer* TileMap::getTerrainLayer(int chunk) const {
    // An index no chunk has gives null, which checkTiled reads as open ground; the movement checks
    // can therefore pass an index on untested.
    return chunk >= 0 && chunk < static_cast<int>(_terrainOfChunk.size())
               ? _terrainOfChunk[static_cast<size_t>(chunk)]
               : nullptr;
}

engine::TMXLayer* TileMap::getCanopyLayer(int chunk) const {
    // Null has two meanings here: no such chunk, or a chunk without a "tree" layer. Callers treat
    // both as nothing to hide or clear.
    return chunk >= 0 && chunk < static_cast<int>(_canopyOfChunk.size())
               ? _canopyOfChunk[static_cast<size_t>(chunk)]
               : nullptr;
}

engine::TMXObjectGroup* TileMap::getObjectGroup(int chunk) const {
    return chunk >= 0 && chunk < static_cast<int>(_chunkMaps.size())
               ? _chunkMaps.at(static_cast<size_t>(chunk))->getObjectGroup("objs")
               : nullptr;
}

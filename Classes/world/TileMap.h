#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/GameMode.h"
#include "engine/2d/TMXLayer.h"
#include "engine/2d/TMXTiledMap.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "world/AStarOrder.h"
#include "world/Array2D.h"
#include "world/Cell.h"
#include "world/PathGrid.h"

class MovingObject;
class WorldOwner;

// How the pieces of the arena's frame are laid out from their start point.
enum EOrientation {
    EO_VERTICAL = 0,    // a column of pieces going up
    EO_HORIZONTAL = 1,  // a row of pieces going right
    EO_CORNER = 2,      // one piece
};

// The battlefield of one battle: chunks of tile map side by side, the ground and frame below
// them, every battle object among them and the canopy above. It owns the terrain (what blocks,
// what breaks) and the path grid over the whole field.
//
// World positions are map pixels from the battlefield's bottom-left corner, y up. Inside a chunk
// tile rows count from the top, as in the map files; every conversion flips them.
class TileMap : public engine::Node {
public:
    static constexpr float kTileSize = 30.0f;
    // A path cell is 2 × 2 tiles.
    static constexpr float kCellSize = 60.0f;
    // Objects are kept this far inside the battlefield's edges.
    static constexpr float kEdgeMargin = 30.0f;
    // Chunks outside this window (in the coordinates of the map's parent) are hidden.
    static constexpr float kCullWidth = 1920.0f;
    static constexpr float kCullHeight = 1440.0f;
    // Arena chunks are drawn from this many numbered files, none twice.
    static constexpr int kArenaChunkFiles = 9;
    // The most objects a map's "objs" group may hold for the game to play it: a stage's start
    // and its enemies or crates (the shipped stages hold up to 19), an arena chunk's spawn
    // points (12). Each enemy is a tank of its own; a map with more is refused as unusable.
    static constexpr int kMaxStageObjects = 100;
    static constexpr int kMaxChunkObjects = 100;
    static constexpr float kBlastSoundCooldown = 0.1f;
    // The frame around the battlefield: its top, left, right and bottom sides, then its
    // bottom-left, bottom-right, top-left and top-right corners.
    static constexpr const char* kFramePictures[] = {
        "res/game_map_top.png",      "res/game_map_left.png",      "res/game_map_right.png",
        "res/game_map_down.png",     "res/game_map_left_down.png", "res/game_map_right_down.png",
        "res/game_map_left_top.png", "res/game_map_right_top.png"};

    // The geometry of the mode: one level chunk, or the game table's grid of arena chunks.
    static TileMap* create(EGameMode mode);
    // Builds the battlefield; a chunk file that cannot be used is logged and stood in for by an
    // empty, open chunk, so this always succeeds.
    bool init() override;
    // The world layer whose player hears the blasts; a map without one breaks tiles silently.
    void setOwner(WorldOwner* owner) { _owner = owner; }

    // The whole battlefield in pixels.
    virtual engine::Size getMapSize() const { return _mapSize; }
    virtual void setMapSize(const engine::Size& size) { _mapSize = size; }

    // Lays frame pieces of `image` from `start` into the background.
    void createGreatWall(EOrientation orientation, const engine::Vec2& start,
                         const std::string& image);
    // Every battle object is placed on the map through this.
    void addMovingObject(MovingObject* object);
    // Counts the blast sound's pause down and hides the chunks that are off screen.
    void tick(float dt);

    // The blocking kind (TK_SOLID or TK_BREAKABLE) of the tile at (column, row) of a chunk
    // layer, row from the top; 0 for anything else and for coordinates outside the chunk.
    int checkTiled(engine::TMXLayer* layer, int column, int row) const;
    // Whether the tile under a world point blocks, as the movement check's probes see it (on a
    // tile line, the tile below); false off the field.
    bool blocksAt(const engine::Vec2& point) const;
    // Whether a blast of `power` breaks the tile: below 5 only breakable tiles; from 5 on every
    // tile of the chunk, empty ones too. False outside the chunk.
    bool checkDestroyTiled(engine::TMXLayer* layer, int column, int row, int power) const;

    // A start position: the player's own mark in level mode, otherwise a random spawn point of a
    // random chunk.
    engine::Vec2 getSpawnPosition(bool forPlayer) const;
    // The same, but a spawn point is drawn uniformly among those of every chunk that `taken`
    // leaves free, as long as one is.
    engine::Vec2 getSpawnPosition(bool forPlayer,
                                  const std::function<bool(const engine::Vec2&)>& taken) const;
    // The property maps of the level's objects other than the player's start, in file order.
    std::vector<engine::ValueMap> getEnemyInfosByLevelMode() const;
    // A random free tile corner for a pickup; the chunk's origin when the drawn tile blocks.
    engine::Vec2 getRandomValidPosition() const;
    // A random path cell (cell coordinates) over the first chunk's span as a roaming goal, both
    // bounds drawn: the far ones lie one cell past that chunk.
    engine::Vec2 getRandomValidPositionTile() const;

    // Trims a movement step against the terrain of the chunk under the object's next position
    // and returns the HIT_* sides that stopped it. `unused` is ignored.
    int moveCollisionByMovingObject(MovingObject* object, engine::Vec2& step, bool unused);
    // The terrain's part of that trim alone, for steps the edge margin has already bounded.
    int trimStepByTerrain(const MovingObject& object, engine::Vec2& step) const;
    // A grinding tank's step: trimmed only at the edge margin, and every tile under the tank is
    // cleared, canopy included. Returns 0.
    int grindCollisionByMovingObject(MovingObject* object, engine::Vec2& step, bool unused);
    // Breaks what a blast of `power` breaks within `radius` of `point`, with its sound.
    void boomCollision(const engine::Vec2& point, float radius, int power);
    // The same over a world-space rectangle; `point` picks the chunk.
    void boomCollisionByRect(const engine::Vec2& point, const engine::Rect& rect, int power);

    // Route search over the path grid (cells of 60 × 60 pixels).
    void clearCells();
    void startPathFinding(const AStarOrder& order, int startX, int startY, int goalX, int goalY);
    std::deque<engine::Vec2> fullFillPathData(int startX, int startY, int goalX, int goalY) const;
    // The route in cell coordinates from the cell after `from`'s up to `to`'s; empty when there
    // is none or the two share a cell.
    std::deque<engine::Vec2> findPath(const engine::Vec2& from, const engine::Vec2& to);
    const Array2D<Cell>& getCells() const { return _cells.getCells(); }

    EGameMode getGameMode() const { return _gameMode; }
    engine::Node* getBackgroundNode() const { return _backgroundNode; }
    engine::Node* getWorldNode() const { return _worldNode; }
    engine::Node* getCanopyNode() const { return _canopyNode; }
    const engine::Vector<engine::TMXTiledMap*>& getChunkMaps() const { return _chunkMaps; }
    // The chunk files that could not be used, in chunk order; open ground stands in for each.
    const std::vector<std::string>& getUnusableChunkFiles() const { return _unusableChunkFiles; }
    const engine::Vector<engine::TMXLayer*>& getCanopyLayers() const { return _canopyLayers; }
    int getChunkCols() const { return _chunkCols; }
    int getChunkRows() const { return _chunkRows; }
    int getChunkCount() const { return _chunkCols * _chunkRows; }
    int getChunkTilesW() const { return _chunkTilesW; }
    int getChunkTilesH() const { return _chunkTilesH; }
    const engine::Size& getChunkPixelSize() const { return _chunkPixelSize; }
    // The chunk under a world position; may be negative or past the last chunk off the field.
    int getChunkIndex(const engine::Vec2& point) const;
    // The bottom-left corner of chunk k in world pixels.
    engine::Vec2 getChunkOrigin(int chunk) const;
    // The terrain layer of chunk k (its map's first layer), or null off the field.
    engine::TMXLayer* getTerrainLayer(int chunk) const;
    float getBlastSoundCooldown() const { return _blastSoundCooldown; }

protected:
    explicit TileMap(EGameMode mode);

private:
    // Chunk grid and chunk size in tiles.
    struct Geometry {
        int cols;
        int rows;
        int tilesW;
        int tilesH;
    };
    static Geometry geometryOf(EGameMode mode);
    static Geometry arenaGeometry();
    TileMap(EGameMode mode, const Geometry& geometry);

    std::string chunkFileName(int chunk, const int* shuffledFiles) const;
    engine::TMXTiledMap* loadChunk(const std::string& file);
    engine::TMXTiledMap* createOpenChunk() const;
    void placeChunk(int chunk, engine::TMXTiledMap* map);
    void fillPathCells(int chunk, engine::TMXLayer* ground, const std::string& file);
    void layGround();
    void layFrame();

    bool isLevel() const { return _gameMode == MODE_LEVEL; }
    int maxObjects() const { return isLevel() ? kMaxStageObjects : kMaxChunkObjects; }
    bool outsideMargin(float coordinate, float size) const;
    // Whether the tile under a chunk-local point of `layer` blocks, as a probe sees it.
    bool probeBlocks(engine::TMXLayer* layer, float x, float y) const;
    // The tile row (from the top) a probe at chunk-local `y` looks into.
    int probeRow(float y) const;
    // Whether every tile a probe within `r` of the chunk-local point could look into is open;
    // false also when they are more than three a side, which are not looked at.
    bool openAround(engine::TMXLayer* layer, const engine::Vec2& local, float r) const;
    engine::TMXLayer* getCanopyLayer(int chunk) const;
    engine::Vec2 getChunkCentre(int chunk) const;
    engine::TMXObjectGroup* getObjectGroup(int chunk) const;
    // Breaks the tiles of columns [i0, i1] and rows-from-bottom [j0, j1] of a chunk that a blast
    // of `power` breaks, then plays the blast's sound.
    void blastTiles(int chunk, const engine::Vec2& point, int i0, int i1, int j0, int j1,
                    int power);
    void playBlastSound(const engine::Vec2& point, bool broke);

    EGameMode _gameMode;
    std::vector<std::string> _unusableChunkFiles;
    engine::Size _mapSize;
    int _chunkCols;
    int _chunkRows;
    int _chunkTilesW;
    int _chunkTilesH;
    engine::Size _chunkPixelSize;
    engine::Node* _backgroundNode = nullptr;
    engine::Node* _worldNode = nullptr;
    engine::Node* _canopyNode = nullptr;
    engine::Vector<engine::TMXTiledMap*> _chunkMaps;
    engine::Vector<engine::TMXLayer*> _canopyLayers;
    // The canopy layer of each chunk, null where the chunk has none, so a chunk's canopy is
    // found by its number even when an earlier chunk lacks one.
    std::vector<engine::TMXLayer*> _canopyOfChunk;
    std::vector<engine::TMXLayer*> _terrainOfChunk;
    float _blastSoundCooldown = 0.0f;
    WorldOwner* _owner = nullptr;
    PathGrid _cells;
};

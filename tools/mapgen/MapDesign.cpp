#include "MapDesign.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Lattice.h"

namespace mapgen {

namespace {

constexpr int kArenaEdgeGap = 2;

struct Theme {
    int solid[2];      // the two looks of steel-hard walls
    int breakable[2];  // the two looks of brick-like walls
    int cover;         // loose cover in open ground
    int floor;         // decorative open ground
    int tree;          // first canopy quarter
};

const Theme kThemes[3] = {
    {{gid::steel, gid::concrete},
     {gid::bricks, gid::clayBricks},
     gid::sandbags,
     gid::pavement,
     gid::greenTree},
    {{gid::boulder, gid::concrete},
     {gid::planks, gid::sandbags},
     gid::planks,
     gid::grass,
     gid::greenTree},
    {{gid::barrier, gid::steel},
     {gid::clayBricks, gid::bricks},
     gid::sandbags,
     gid::road,
     gid::autumnTree},
};

void plantTree(TileGrid& tree, int x, int y, int firstQuarter) {
    // Quarters are numbered from the top left; our rows count from the bottom.
    tree.set(x, y + 1, firstQuarter);
    tree.set(x + 1, y + 1, firstQuarter + 1);
    tree.set(x, y, firstQuarter + 2);
    tree.set(x + 1, y, firstQuarter + 3);
}

// Decorates room floors with open ground and shades some of them with trees, away from the
// room centres where tanks and crates are placed.
void decorate(MapDesign& map, const Lattice& lattice, const Theme& theme, gen::Rng& rng,
              double treeShare) {
    for (int r = 0; r < lattice.rows(); ++r) {
        for (int c = 0; c < lattice.columns(); ++c) {
            int x0, y0, x1, y1, cx, cy;
            lattice.room(c, r, x0, y0, x1, y1);
            lattice.roomCentre(c, r, cx, cy);
            if (rng.unit() < 0.2) {
                int gidFloor = rng.unit() < 0.5 ? theme.floor : gid::flowers;
                map.ground.fill(x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2, gidFloor);
            }
            if (rng.unit() < treeShare && x1 - x0 >= 6) {
                int tx = rng.unit() < 0.5 ? x0 : x1 - 2;
                int ty = rng.unit() < 0.5 ? y0 : y1 - 2;
                if (std::abs(tx - cx) > 2 || std::abs(ty - cy) > 2)
                    plantTree(map.tree, tx, ty, theme.tree);
            }
        }
    }
}

std::vector<int> evenLines(int first, int step, int count) {
    std::vector<int> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(first + i * step);
    return lines;
}

// Enemies keep their distance from the player's start, and none stands where the longest gun of
// the level-tank table (the Warlord's 600 pixels) would reach the start along one of its four
// headings with no steel between: korvane check-map holds every stage to both, with the table's
// own figures. Bricks do not shield the start, the first shot brings them down.
constexpr double kStartClearance = 450;
constexpr double kLongestReach = 600;
// Wider than the player's tank is either side of its centre.
constexpr double kPlayerHalfWidth = 60;

bool steelAt(const TileGrid& ground, double x, double y) {
    const int column = static_cast<int>(std::floor(x / 30)),
              row = static_cast<int>(std::floor(y / 30));
    return ground.inside(column, row) && kindOf(ground.at(column, row)) == Kind::Solid;
}

bool startInLineOfFire(const TileGrid& ground, double gunX, double gunY, double startX,
                       double startY) {
    const bool alongY = std::abs(startX - gunX) < kPlayerHalfWidth;
    if (!alongY && std::abs(startY - gunY) >= kPlayerHalfWidth)
        return false;
    const double along = alongY ? startY - gunY : startX - gunX;
    if (std::abs(along) > kLongestReach + kPlayerHalfWidth)
        return false;
    const double sign = along > 0 ? 1 : -1;
    for (double travelled = 0; travelled < std::abs(along); travelled += 10) {
        const double x = alongY ? gunX : gunX + sign * travelled;
        const double y = alongY ? gunY + sign * travelled : gunY;
        if (steelAt(ground, x, y))
            return false;
    }
    return true;
}

bool leavesStartRoom(const TileGrid& ground, const MapObject& enemy, double startX, double startY) {
    const double x = enemy.x, y = enemy.y;
    return std::hypot(x - startX, y - startY) >= kStartClearance &&
           !startInLineOfFire(ground, x, y, startX, startY);
}

MapObject objectAtRoom(const Lattice& lattice, int room, const char* name, int type) {
    int x, y;
    lattice.roomCentre(room % lattice.columns(), room / lattice.columns(), x, y);
    return {name, x * 30, y * 30, type};
}

// The enemy kinds of each enemy stage in turn (stages 1 to 4, 6 to 9, ... 36 to 39), the
// strongest first: it goes to the room farthest from the start. Each rung was set by playing
// its stage with the bot in the player's seat on the 1,000 seeds from 1000 (korvane sim --stage N
// --battles 1000 --seed 1000) and keeping the kinds whose clear rate came nearest a line that
// falls evenly from every run won on stage 1 to one in four on stage 39. Every stage has a maze
// of its own, so the kinds do not rise evenly: a stage may field many weak tanks. The curve is
// judged on other seeds (docs/STAGES.md).
const char* const kEnemyLadder[] = {
    "111",    "2111",    "11111",  "111111",  "2222",   "22221", "22221",  "32221",
    "32211",  "2211111", "32221",  "32221",   "222222", "33221", "32221",  "332221",
    "43222",  "322221",  "3332",   "4333",    "4333",   "43333", "433221", "3333",
    "433322", "4443",    "433322", "3322221", "522221", "52222", "5321",   "4322222",
};

std::vector<int> enemyKinds(int stage) {
    const int enemyStage = stage - 1 - (stage - 1) / 5;
    std::vector<int> kinds;
    for (const char* c = kEnemyLadder[enemyStage]; *c != '\0'; ++c) {
        kinds.push_back(*c - '0');
    }
    return kinds;
}

}  // namespace

MapDesign designArenaChunk(int number) {
    gen::Rng rng(1000 + number);
    const Theme& theme = kThemes[(number - 1) % 3];
    MapDesign map{TileGrid(64, 48), TileGrid(64, 48), {}};
    // Rooms of six tiles between walls on every eighth tile; the chunk edges stay open so that
    // neighbouring chunks join into one battlefield. The game stops a tank only against the
    // terrain of the chunk under its centre, so a wall at a chunk's edge would let a tank from
    // the next chunk drive its body into it: walls keep two tiles (60 pixels) clear of every
    // edge, more than the widest tank reaches from its centre (50).
    Lattice lattice(64, 48, evenLines(6, 8, 7), evenLines(6, 8, 5), kArenaEdgeGap);
    lattice.carveSpanningTree(rng);
    lattice.openExtra(rng, 0.45 + 0.03 * (number % 4));
    const double steelShare = 0.2 + 0.05 * (number % 5);
    auto pickWall = [&](gen::Rng& r) {
        bool solid = r.unit() < steelShare;
        return solid ? theme.solid[r.below(2)] : theme.breakable[r.below(2)];
    };
    lattice.draw(map.ground, rng, pickWall, 0.35, theme.cover);
    decorate(map, lattice, theme, rng, 0.35);
    // A dozen spawn points spread over the chunk: every other room of every other row, shifted.
    for (int r = 0; r < lattice.rows(); r += 2) {
        for (int c = (r / 2) % 2; c < lattice.columns(); c += 2) {
            map.objects.push_back(objectAtRoom(lattice, c + r * lattice.columns(), "spawn", -1));
        }
    }
    return map;
}

MapDesign designStage(int stage) {
    gen::Rng rng(5000 + stage);
    const double d = (stage - 1) / 39.0;  // 0 on the first stage, 1 on the last
    const bool award = stage % 5 == 0;
    const Theme& theme = kThemes[(stage / 5) % 3];
    MapDesign map{TileGrid(60, 32), TileGrid(60, 32), {}};
    // Rooms of six tiles between two-tile walls: wide enough for the biggest tank to turn in.
    Lattice lattice(60, 32, evenLines(6, 8, 7), evenLines(8, 8, 3));
    lattice.carveSpanningTree(rng);
    // Later stages keep more of the maze closed and build more of it from steel.
    lattice.openExtra(rng, award ? 0.5 : 0.45 - 0.4 * d);
    const double steelShare = award ? 0.1 : 0.05 + 0.55 * d;
    auto pickWall = [&](gen::Rng& r) {
        bool solid = r.unit() < steelShare;
        return solid ? theme.solid[r.below(2)] : theme.breakable[r.below(2)];
    };
    lattice.draw(map.ground, rng, pickWall, 0.5 - 0.3 * d, theme.cover);
    decorate(map, lattice, theme, rng, 0.3);

    const int playRoom = (stage % 2 == 0) ? 0 : lattice.columns() / 2;
    int px, py;
    lattice.roomCentre(playRoom % lattice.columns(), 0, px, py);
    // "play" marks the tile whose centre is the start: the tile below and left of the corner.
    map.objects.push_back({"play", px * 30 - 30, py * 30 - 30, -1});
    map.ground.fill(px - 2, py - 2, 4, 4, gid::pavement);

    // Enemies and crates go to the rooms farthest from the start, one to a room.
    std::vector<int> dist = lattice.distancesFrom(playRoom % lattice.columns(), 0);
    const double startX = px * 30 - 15, startY = py * 30 - 15;
    std::vector<int> rooms;
    for (int i = 0; i < static_cast<int>(dist.size()); ++i) {
        if (dist[i] >= 2 &&
            (award ||
             leavesStartRoom(map.ground, objectAtRoom(lattice, i, "enemy", -1), startX, startY)))
            rooms.push_back(i);
    }
    std::stable_sort(rooms.begin(), rooms.end(), [&](int a, int b) { return dist[a] > dist[b]; });
    if (award) {
        const int crates = 10 + stage / 5;
        for (int i = 0; i < crates && i < static_cast<int>(rooms.size()); ++i) {
            map.objects.push_back(
                objectAtRoom(lattice, rooms[i * rooms.size() / crates], "box", -1));
        }
        return map;
    }
    const std::vector<int> kinds = enemyKinds(stage);
    for (size_t i = 0; i < kinds.size() && i < rooms.size(); ++i) {
        map.objects.push_back(objectAtRoom(lattice, rooms[i], "enemy", kinds[i]));
    }
    return map;
}

}  // namespace mapgen

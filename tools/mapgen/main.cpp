// Writes the arena chunks and the stages as TMX files into content/maps. The maps are committed;
// run this again only to redesign them: korvane_mapgen content/maps
#include <cstdio>
#include <string>

#include "MapDesign.h"
#include "TmxWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MAP_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (int n = 1; n <= 9; ++n) {
        ok = mapgen::writeTmx(folder + "/map" + std::to_string(n) + ".tmx",
                              mapgen::designArenaChunk(n)) &&
             ok;
    }
    for (int n = 1; n <= 40; ++n) {
        ok = mapgen::writeTmx(folder + "/level" + std::to_string(n) + ".tmx",
                              mapgen::designStage(n)) &&
             ok;
    }
    if (!ok)
        std::fprintf(stderr, "korvane_mapgen: could not write every map into %s\n", argv[1]);
    return ok ? 0 : 1;
}

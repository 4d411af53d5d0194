// Feeds arbitrary bytes to the tile-map reader: it must answer with a map or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/2d/TMXMapInfo.h"

// Groups nested some ten thousand deep, a few hundred kilobytes, once ran the reader out of
// stack: the inputs may be that large.
constexpr size_t kLargestInput = 1 << 20;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    silenceGameLogs();
    allowInputsUpTo(argc, argv, kLargestInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view document(reinterpret_cast<const char*>(data), size);
    auto map = engine::TMXMapInfo::parse(document, "maps/fuzz.tmx");
    if (map) {
        for (const auto& layer : map->layers) {
            // A loaded layer always holds exactly its width times height tiles.
            if (layer.gids.size() != static_cast<size_t>(layer.width) * layer.height) {
                __builtin_trap();
            }
        }
        // And every GID lies in a tile set that holds it, as far as the sizes are known.
        if (!map->findBadGid().empty()) {
            __builtin_trap();
        }
        for (const auto& set : map->tilesets) {
            for (uint32_t gid = set.firstGid; gid < set.firstGid + 4; ++gid) {
                set.getRectForGID(gid);
            }
        }
    }
    return 0;
}

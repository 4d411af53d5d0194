#pragma once

#include <cstdint>

// What a tile does to whatever moves over it.
enum ETileKind {
    TK_NONE = 0,       // nothing there
    TK_OPEN = 1,       // drawn, never blocks
    TK_SOLID = 2,      // blocks; breaks only under a blast of power 5 or more
    TK_BREAKABLE = 3,  // blocks; broken by any blast and by a grinding tank
};

// The highest GID the tile sets use; anything above it is not ours and counts as nothing.
constexpr uint32_t kMaxTileGID = 20;

// The terrain kind of a global tile id (0 = no tile). The tile set repeats the four kinds in
// two runs of pictures, with decoration-only ids between them.
inline ETileKind tileKindOfGID(uint32_t gid) {
    static constexpr ETileKind kKinds[kMaxTileGID + 1] = {
        TK_NONE,  TK_OPEN,      TK_OPEN,      TK_SOLID, TK_SOLID, TK_BREAKABLE, TK_BREAKABLE,
        TK_NONE,  TK_NONE,      TK_NONE,      TK_NONE,  TK_OPEN,  TK_OPEN,      TK_SOLID,
        TK_SOLID, TK_BREAKABLE, TK_BREAKABLE, TK_NONE,  TK_NONE,  TK_NONE,      TK_NONE,
    };
    return gid <= kMaxTileGID ? kKinds[gid] : TK_NONE;
}

inline bool tileBlocks(uint32_t gid) {
    const ETileKind kind = tileKindOfGID(gid);
    return kind == TK_SOLID || kind == TK_BREAKABLE;
}

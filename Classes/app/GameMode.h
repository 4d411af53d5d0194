#pragma once

// The scene the loading scene opens next.
enum EGameSceneType {
    SCENE_HOME = 0,
    SCENE_BATTLE = 1,
    SCENE_LEVEL_SELECT = 2,
};

// The kind of battle. Stored in the last-battle record, so the values are fixed.
enum EGameMode {
    MODE_ARENA_ELIMINATION = 0,  // no time limit; a destroyed participant leaves for good
    MODE_ARENA_TIMED = 1,        // a countdown; destroyed participants come back
    MODE_LEVEL = 2,              // one of the forty stages
    MODE_FIRST_LOAD = 3,         // only the very first loading scene at start-up
};

inline bool isArenaMode(EGameMode mode) {
    return mode == MODE_ARENA_ELIMINATION || mode == MODE_ARENA_TIMED;
}

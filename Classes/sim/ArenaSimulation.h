#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/GameMode.h"
#include "sim/BattleRecorder.h"
#include "sim/SimulationSession.h"

class FrameWatch;

// One battle to run: its rule, its length in seconds and the seed of the random generator.
struct BattleSettings {
    EGameMode rule = MODE_ARENA_TIMED;
    int seconds = 300;
    uint32_t seed = 1;
    // With a watch: frames to run on after the end, the world going on as it does under the
    // result screen. They change nothing in the result or its digest.
    int secondsAfterEnd = 0;
};

// Where the kills happened: squares of the battlefield, counted from its bottom-left corner.
struct KillGrid {
    static constexpr float kSquare = 960.0f;
    int columns = 0;
    int rows = 0;
    std::vector<int> counts;  // row by row from the bottom
    int at(int column, int row) const {
        return counts[static_cast<size_t>(row * columns + column)];
    }
};

// Frame figures of a battle, in the thread's processor time (the speed on the wall clock);
// they differ from run to run.
struct FrameTimes {
    double wallSeconds = 0.0;
    double meanTickUs = 0.0;
    double worstTickUs = 0.0;
    // Of the worst frame: the time its route searches took, and how many there were.
    double worstTickSearchUs = 0.0;
    int worstTickSearches = 0;
    // The worst frame in which several controllers searched, and how many did.
    double worstSeveralSearchTickUs = 0.0;
    int worstSeveralSearches = 0;
    int mostSearchesInATick = 0;
    int searches = 0;
};

struct BattleResult {
    BattleSettings settings;
    long frames = 0;
    double simulatedSeconds = 0.0;
    // Those still in the battle by their rank, then the eliminated in the order they joined.
    std::vector<ParticipantResult> participants;
    int kills = 0;
    KillGrid killGrid;
    BattleRecorder::Stuck longestStuck;
    BattleRecorder::Stays stays;
    int coins = 0;
    int revives = 0;
    uint64_t digest = 0;
    FrameTimes times;
};

// Arena battles of the game's own world run headless, one after another in this process: no
// window, no sound, and a settings store in memory that starts empty for every battle, so the
// player's saves are never read or written. Every seat, the player's too, is driven by the
// game's controller. The resource search paths must be set before.
class ArenaSimulation {
public:
    ArenaSimulation();
    ~ArenaSimulation();
    ArenaSimulation(const ArenaSimulation&) = delete;
    ArenaSimulation& operator=(const ArenaSimulation&) = delete;

    // The tables, sheets and animations loaded; false when the resources are not there.
    bool isReady() const { return _session.isReady(); }
    // The timed rule's countdown in the game table.
    static int defaultSeconds();

    // `watch` (may be null) looks at the world after every frame and may stop a battle that
    // does not end by itself.
    BattleResult runBattle(const BattleSettings& settings, FrameWatch* watch = nullptr);

private:
    SimulationSession _session;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/SimulationSession.h"

class FrameWatch;

// How one stage went in a headless run.
struct StageRun {
    int stage = 0;
    uint32_t seed = 0;
    bool won = false;
    // Neither won nor lost when the time ran out.
    bool timedOut = false;
    double seconds = 0.0;
    int score = 0;
    int medal = 0;
    int shots = 0;
    int hits = 0;
    int coins = 0;
    // The slowest frame, in processor time.
    double worstTickUs = 0.0;
};

// Stages of the game's own maps and tables played headless by the bot pilot, one after another
// in this process: no window, no sound, and a settings store of the run's own that is thrown
// away afterwards, so the player's saves are never read or written. The resource search paths
// must be set before.
class LevelSimulation {
public:
    // A stage the pilot has not decided by then counts as lost.
    static constexpr int kDefaultMaxSeconds = 300;

    LevelSimulation();
    ~LevelSimulation();
    LevelSimulation(const LevelSimulation&) = delete;
    LevelSimulation& operator=(const LevelSimulation&) = delete;

    // Whether the tables could be read.
    bool isReady() const;
    // Plays stage `stage` from a fresh store (every stage open) with the random generator
    // seeded by `seed`. `watch` (may be null) looks at the world after every frame, and then
    // for `secondsAfterEnd` more, the world going on under the result as on the screen.
    StageRun runStage(int stage, uint32_t seed, int maxSeconds = kDefaultMaxSeconds,
                      FrameWatch* watch = nullptr, int secondsAfterEnd = 0);

private:
    SimulationSession _session;
};

#pragma once

#include <cstdint>
#include <ostream>

#include "sim/ArenaSimulation.h"

// What `korvane sim` runs: battles of one rule, each `seconds` long (0: the game table's
// countdown), with consecutive seeds from `seed`.
struct SimulationOptions {
    EGameMode rule = MODE_ARENA_TIMED;
    int seconds = 0;
    uint32_t seed = 1;
    int battles = 1;
    bool json = false;
};

// The printed account of simulated battles. Standard output gets what follows from the seed
// alone (per battle the participants, the kills and where they happened, the longest stuck
// tank, the long stays and the time spent along the edge, and the state's digest; for several
// battles what they add up to; then the digest of all battles), byte for byte the same on
// every run; the frame figures, measured on the machine's clocks and never the same twice, go
// to the error stream with the progress, one line per battle. `json` gives JSON lines instead
// of tables.
class SimulationReport {
public:
    // Runs the battles; the process's exit status.
    static int run(const SimulationOptions& options, std::ostream& out, std::ostream& err);

    static void printBattle(const BattleResult& result, int number, int count, bool json,
                            std::ostream& out);
    static void printTimes(const BattleResult& result, int number, int count, bool json,
                           std::ostream& err);
    static void printDigest(uint64_t digest, bool json, std::ostream& out);

    static const char* ruleName(EGameMode rule);
};

#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "sim/InvariantWatch.h"

// What `korvane sim --soak` runs, with seeds from `seed`: `arenaBattles` arena battles, the
// timed and the elimination rule in turn (each seed under both), each `arenaSeconds` long (0:
// the game table's countdown); then stages `firstStage` to `lastStage`, each with `stageSeeds`
// seeds.
struct SoakOptions {
    uint32_t seed = 1;
    int arenaBattles = 1000;
    int arenaSeconds = 0;
    int firstStage = 1;
    int lastStage = kStageCount;
    int stageSeeds = 25;
};

// A long run of battles and stages with the world's invariants checked after every frame
// (InvariantWatch), for faults that only show now and then. A stage undecided after
// kStageSeconds is stuck, a finding too. Progress goes to the error stream; the summary (the
// battles and ticks, every failure with the command that plays its battle again, the slowest
// tick) to the output, and the exit status is 1 when anything failed.
class SoakReport {
public:
    // A stage gets this long, twice what any stage takes the pilot.
    static constexpr int kStageSeconds = 600;
    // The world goes on under the result for a while; shots in flight land in it.
    static constexpr int kSecondsAfterEnd = 3;

    static int run(const SoakOptions& options, std::ostream& out, std::ostream& err);

private:
    struct Finding {
        std::string where;  // the battle or stage, with its seed
        std::string again;  // the command line that runs it again
        InvariantFailure failure;
    };
    struct Slowest {
        double tickUs = 0.0;
        std::string where;
    };
    struct Tally {
        int battles = 0;
        long ticks = 0;
    };

    explicit SoakReport(const SoakOptions& options) : _options(options) {}

    void runArena(std::ostream& err);
    void runStages(std::ostream& err);
    void note(const InvariantWatch& watch, const std::string& where, const std::string& again,
              double worstTickUs);
    void printSummary(std::ostream& out) const;

    SoakOptions _options;
    std::vector<Finding> _findings;
    Slowest _slowest;
    Tally _arena;
    Tally _stages;
    int _won = 0;
    int _lost = 0;
    int _undecided = 0;
};

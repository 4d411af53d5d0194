#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "sim/LevelSimulation.h"

// What `korvane sim --stage N` and `--stages A-B` run: stages `first` to `last`, each played
// `seeds` times with consecutive seeds from `seed`, each stage at most `seconds` long.
struct StageOptions {
    int first = 1;
    int last = 1;
    uint32_t seed = 1;
    int seeds = 1;
    int seconds = LevelSimulation::kDefaultMaxSeconds;
    bool json = false;
};

// The printed account of stages played headless: a line per run (won, lost, or undecided when
// its time ran out; the time, score, medal, shots and hits) and, when a stage was played more
// than once, a table of each stage's clear rate with its noise (the binomial standard error),
// the change from the enemy stage before and the share of losses within five seconds, then the
// largest rise between consecutive enemy stages and the lowest enemy stage. It follows from the
// seeds alone, byte for byte; a progress line per stage goes to the error stream.
class StageReport {
public:
    // Parses "A-B" (or a lone stage); false for anything else or stages outside 1 to 40.
    static bool parseRange(const std::string& text, int& first, int& last);
    // Runs the stages; the process's exit status.
    static int run(const StageOptions& options, std::ostream& out, std::ostream& err);

    static void printRun(const StageRun& run, bool json, std::ostream& out);
    // One row per stage: runs, won, the clear rate, its noise, the rise over the enemy stage
    // before, the share of losses within 5 s, the mean time and score; then the summary lines.
    static void printClearRates(const std::vector<StageRun>& runs, bool json, std::ostream& out);
};

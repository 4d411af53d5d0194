#pragma once

#include <CLI/CLI.hpp>

#include "sim/SimulationReport.h"
#include "sim/SoakReport.h"
#include "sim/StageReport.h"

// `korvane sim`: arena battles of the game's own world run headless, every seat driven by the
// game's controller, or stages played by the bot in the player's seat, for testing, balancing
// and watching bots fight; or a soak of both with the world's invariants checked every frame.
class SimCommand {
public:
    // Adds the subcommand and its options to the program's command line.
    explicit SimCommand(CLI::App& program);

    bool isChosen() const { return _command->parsed(); }
    // Checks a --replay value: an empty name would otherwise play an ordinary battle.
    static CLI::Validator replayFileName();
    // Runs the battles; the process's exit status.
    int run();

private:
    int runSoak();

    CLI::App* _command;
    std::string _rule = "timed";
    SimulationOptions _options;
    std::string _stages;  // a stage or a range of them to play instead of arena battles
    bool _log = false;
    bool _soak = false;
    SoakOptions _soakOptions;
    std::string _replay;  // a recorded battle to play again instead
};

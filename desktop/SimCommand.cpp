#include "SimCommand.h"

#include <cstdint>
#include <iostream>

SimCommand::SimCommand(CLI::App& program) {
    _command = program.add_subcommand(
        "sim",
        "Run arena battles headless, every seat driven by the game's controller, and print "
        "each battle's participants, kills and state digest (frame times go to standard "
        "error, so standard output is the same for the same seed)");
    _command->add_option("--rule", _rule, "timed or elimination")
        ->check(CLI::IsMember({"timed", "elimination"}))
        ->capture_default_str();
    _command
        ->add_option("--seconds", _options.seconds,
                     "Length of a battle; the game table's countdown when not given")
        ->check(CLI::Range(1, 24 * 60 * 60));
    _command->add_option("--seed", _options.seed, "Seed of the first battle")
        ->check(CLI::Range(uint32_t{0}, UINT32_MAX))
        ->capture_default_str();
    _command->add_option("--battles", _options.battles, "Battles to run, with consecutive seeds")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    _command->add_flag("--json", _options.json, "JSON lines instead of tables");
}

int SimCommand::run() {
    _options.rule = _rule == "elimination" ? MODE_ARENA_ELIMINATION : MODE_ARENA_TIMED;
    return SimulationReport::run(_options, std::cout, std::cerr);
}

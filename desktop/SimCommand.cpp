/*
 * Defines the "sim" command and starts the run it asks for. The constructor binds the options to
 * members, which parsing fills; run then chooses, in this order, the soak, a replay, stages or
 * arena battles, and returns the exit status of the one it ran. The parser keeps references to the
 * members, so the object must stay in place until parsing is done.
 */
#include "SimCommand.h"

#include <cstdint>
#include <iostream>

#include "sim/ReplaySimulation.h"
#include "sim/SimulationSession.h"

SimCommand::SimCommand(CLI::App& program) {
    _command = program.add_subcommand(
        "sim",
        "Run arena battles headless, every seat driven by the game's controller, and print "
        "each battle's participants, kills and state digest (frame times go to standard "
        "error, so standard output is the same for the same seed)");
    // Since only these two words get through, run can take whatever is not "elimination" as timed.
    _command->add_option("--rule", _rule, "timed or elimination")
        ->check(CLI::IsMember({"timed", "elimination"}))
        ->capture_default_str();
    // The range starts at 1, so a length given by the user always passes the test for more than
    // zero in run.
    _command
        ->add_option("--seconds", _options.seconds,
                     "Length of a battle; the game table's countdown when not given")
        ->check(CLI::Range(1, 24 * 60 * 60));
    // The bounds are both unsigned 32-bit values, as Range takes its two ends in one type; every
    // seed of that width is accepted.
    _command->add_option("--seed", _options.seed, "Seed of the first battle")
        ->check(CLI::Range(uint32_t{0}, UINT32_MAX))
        ->capture_default_str();
    _command->add_option("--battles", _options.battles, "Battles to run, with consecutive seeds")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    _command->add_flag("--json", _options.json, "JSON lines instead of tables");
    _command
        ->add_option("--replay", _replay,
                     "Play this recorded battle again instead, and print the digest of its "
                     "end beside the recorded one (exit status 1 when they differ)")
        ->check(replayFileName());
    _command->add_flag("--log", _log,
                       "Print the game's debug log lines too, to standard error (what it could "
                       "not load, what stood in for it)");
    _command
        ->add_option("--stage", _stages,
                     "Play this stage (or the stages A-B) instead, the bot in the player's "
                     "seat, once per seed of --battles; --seconds then bounds each stage "
                     "(default 300)")
        ->check([](const std::string& text) {
            // The numbers are thrown away here: this only accepts or refuses the text, and run
            // parses it again. For the parser an empty string means valid.
            int first = 0, last = 0;
            return StageReport::parseRange(text, first, last) ? std::string()
                                                              : "expected a stage 1 to 40";
        });
    // Writes to the same member as --stage, so the rest of the class knows only one range.
    _command->add_option("--stages", _stages, "Stages A-B, as --stage")
        ->check([](const std::string& text) {
            int first = 0, last = 0;
            return StageReport::parseRange(text, first, last)
                       ? std::string()
                       : "expected stages A-B between 1 and 40";
        });
    CLI::Option* soak = _command->add_flag(
        "--soak", _soak,
        "Soak: arena battles under both rules and every stage (or those of --stage), seeds "
        "from --seed, the world's invariants checked after every frame; prints a summary and "
        "fails on any finding");
    // Zero is allowed here and for the stage seeds, unlike for --battles, so that either half of
    // the soak can be left out.
    _command
        ->add_option("--soak-arena", _soakOptions.arenaBattles,
                     "Arena battles of the soak, the two rules in turn (--seconds long)")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    _command
        ->add_option("--soak-stage-seeds", _soakOptions.stageSeeds,
                     "Seeds each stage of the soak is played with")
        ->check(CLI::Range(0, 1000000))
        ->capture_default_str();
    // The soak would ignore these options, so giving them together is an error. They are looked up
    // by name and must have been added above. --seed, --seconds and --stage stay allowed, because
    // runSoak reads them.
    soak->excludes(_command->get_option("--rule"))
        ->excludes(_command->get_option("--battles"))
        ->excludes(_command->get_option("--json"))
        ->excludes(_command->get_option("--replay"));
}

CLI::Validator SimCommand::replayFileName() {
    // An empty name has to be refused, because run takes an empty _replay to mean that the option
    // was not given and would play ordinary battles instead. Whether the file exists is not
    // checked here.
    return CLI::Validator(
        [](const std::string& name) {
            return name.empty() ? std::string("expected the name of a replay file") : std::string();
        },
        "FILE");
}

int SimCommand::runSoak() {
    _soakOptions.seed = _options.seed;
    _soakOptions.arenaSeconds = _options.seconds;
    // Without a range the soak keeps the first and last stage its options start with. The result
    // of parsing needs no test, as the option's check has already accepted the text.
    if (!_stages.empty()) {
        StageReport::parseRange(_stages, _soakOptions.firstStage, _soakOptions.lastStage);
    }
    return SoakReport::run(_soakOptions, std::cout, std::cerr);
}

int SimCommand::run() {
    // Done before the choice below, so that --log holds for every kind of run.
    SimulationSession::setDebugLinesShown(_log);
    if (_soak) {
        return runSoak();
    }
    // Comes before the stages: with both given, the replay is played and the stages are ignored.
    if (!_replay.empty()) {
        return ReplaySimulation::run(_replay, std::cout, std::cerr);
    }
    if (!_stages.empty()) {
        StageOptions stages;
        StageReport::parseRange(_stages, stages.first, stages.last);
        stages.seed = _options.seed;
        // The number of battles becomes the number of seeds for each stage: "--stage 3-5 --battles
        // 2" plays three stages twice, six runs in all.
        stages.seeds = _options.battles;
        // Without --seconds the stage options keep their own limit rather than the arena
        // countdown.
        stages.seconds = _options.seconds > 0 ? _options.seconds : stages.seconds;
        stages.json = _options.json;
        return StageReport::run(stages, std::cout, std::cerr);
    }
    _options.rule = _rule == "elimination" ? MODE_ARENA_ELIMINATION : MODE_ARENA_TIMED;
    return SimulationReport::run(_options, std::cout, std::cerr);
}

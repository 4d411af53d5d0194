/*
 * Plays a batch of arena battles and then a range of stages, and gathers what went wrong into one
 * list of findings. run() builds the report, calls the two runners in turn and prints the summary
 * last, since it reads the totals they leave behind. Each runner gives every battle a new
 * InvariantWatch, then passes it to note(), which files its failures and keeps the slowest tick.
 * The findings stay in the order the battles were played, each with a command to play it again.
 */
#include "sim/SoakReport.h"

#include <fmt/format.h>

#include "sim/ArenaSimulation.h"
#include "sim/LevelSimulation.h"
#include "sim/SimBattleScene.h"
#include "sim/SimulationReport.h"

namespace {

// Arena battles between two progress lines; the last battle reports as well, so 25 battles report
// after 10, 20 and 25.
constexpr int kProgressEvery = 10;

// The frames a battle of the rule may run: the timed rule shows 00:00 for a second before it
// ends.
long frameLimitOf(EGameMode rule, int seconds) {
    // For 90 seconds the timed rule gets 91 seconds' worth of frames, the elimination rule 90.
    const int limit = rule == MODE_ARENA_TIMED ? seconds + 1 : seconds;
    return static_cast<long>(limit) * SimBattleScene::kFramesPerSecond;
}

}  // namespace

int SoakReport::run(const SoakOptions& options, std::ostream& out, std::ostream& err) {
    SoakReport report(options);
    out << fmt::format("soak from seed {}: {} arena battles, stages {} to {} with {} seeds each\n",
                       options.seed, options.arenaBattles, options.firstStage, options.lastStage,
                       options.stageSeeds);
    // Flushed before the long part starts, so the header is not held in a buffer until the end.
    out.flush();
    if (options.arenaBattles > 0) {
        report.runArena(err);
    }
    if (options.stageSeeds > 0) {
        report.runStages(err);
    }
    report.printSummary(out);
    out.flush();
    // Clean findings are not enough for status 0: at least one battle must have been played. When
    // the tables are missing the runners return early with their tallies at 0, and the status is
    // then 1 although nothing was found.
    return report._findings.empty() && (report._arena.battles > 0 || report._stages.battles > 0)
               ? 0
               : 1;
}

void SoakReport::runArena(std::ostream& err) {
    ArenaSimulation simulation;
    if (!simulation.isReady()) {
        err << "korvane sim: the game's tables or pictures are missing from the resources\n";
        return;
    }
    const int seconds =
        _options.arenaSeconds > 0 ? _options.arenaSeconds : ArenaSimulation::defaultSeconds();
    for (int i = 0; i < _options.arenaBattles; ++i) {
        BattleSettings settings;
        settings.rule = i % 2 == 0 ? MODE_ARENA_TIMED : MODE_ARENA_ELIMINATION;
        settings.seconds = seconds;
        // Two neighbouring battles share a seed. From seed 1, battles 0 and 1 play seed 1 timed
        // and by elimination, battles 2 and 3 play seed 2, and so on.
        settings.seed = _options.seed + static_cast<uint32_t>(i / 2);
        settings.secondsAfterEnd = kSecondsAfterEnd;
        InvariantWatch watch(frameLimitOf(settings.rule, seconds));
        const BattleResult result = simulation.runBattle(settings, &watch);
        ++_arena.battles;
        _arena.ticks += watch.getFrames();
        // The command asks for two arena battles because the first of a soak is always timed; an
        // elimination battle is reached only as the second. The seconds are spelled out, since
        // they may have come from an option or the default.
        note(watch,
             fmt::format("arena {} seed {}", SimulationReport::ruleName(settings.rule),
                         settings.seed),
             fmt::format("korvane sim --soak --seed {} --soak-arena 2 --soak-stage-seeds 0 "
                         "--seconds {}",
                         settings.seed, seconds),
             result.times.worstTickUs);
        if ((i + 1) % kProgressEvery == 0 || i + 1 == _options.arenaBattles) {
            err << fmt::format("arena battle {} of {} done, {} findings so far\n", i + 1,
                               _options.arenaBattles, _findings.size());
        }
    }
}

void SoakReport::runStages(std::ostream& err) {
    LevelSimulation simulation;
    if (!simulation.isReady()) {
        err << "korvane sim: the game's tables or pictures are missing from the resources\n";
        return;
    }
    for (int stage = _options.firstStage; stage <= _options.lastStage; ++stage) {
        for (int i = 0; i < _options.stageSeeds; ++i) {
            // The seeds start over for each stage, so every stage meets the same ones.
            const uint32_t seed = _options.seed + static_cast<uint32_t>(i);
            InvariantWatch watch(0);
            const StageRun run =
                simulation.runStage(stage, seed, kStageSeconds, &watch, kSecondsAfterEnd);
            ++_stages.battles;
            _stages.ticks += watch.getFrames();
            _won += run.won ? 1 : 0;
            // A run out of time is counted as undecided, not as a loss.
            _lost += !run.won && !run.timedOut ? 1 : 0;
            _undecided += run.timedOut ? 1 : 0;
            const std::string where = fmt::format("stage {} seed {}", stage, seed);
            const std::string again = fmt::format(
                "korvane sim --soak --seed {} --soak-arena 0 --soak-stage-seeds 1 --stage {}", seed,
                stage);
            // The watch was given 0 instead of a frame limit, so a stuck stage becomes a finding
            // here. It is filed before the watch's own failures and therefore heads them in the
            // summary.
            if (run.timedOut) {
                const long end =
                    static_cast<long>(kStageSeconds) * SimBattleScene::kFramesPerSecond;
                _findings.push_back(
                    {where,
                     again,
                     {InvariantWatch::kTimeLimit,
                      fmt::format("undecided after {} s", kStageSeconds), end, 1, end}});
            }
            note(watch, where, again, run.worstTickUs);
        }
        err << fmt::format("stage {} done, {} findings so far\n", stage, _findings.size());
    }
}

void SoakReport::note(const InvariantWatch& watch, const std::string& where,
                      const std::string& again, double worstTickUs) {
    for (const InvariantFailure& failure : watch.getFailures()) {
        _findings.push_back({where, again, failure});
    }
    // Strictly greater, so the first of equally slow battles keeps its place.
    if (worstTickUs > _slowest.tickUs) {
        _slowest = {worstTickUs, where};
    }
}

void SoakReport::printSummary(std::ostream& out) const {
    out << fmt::format("arena: {} battles, {} ticks\n", _arena.battles, _arena.ticks);
    out << fmt::format("stages: {} runs, {} ticks; {} won, {} lost, {} undecided\n",
                       _stages.battles, _stages.ticks, _won, _lost, _undecided);
    // Still 0 when no battle was played, and the line is then left out.
    if (_slowest.tickUs > 0.0) {
        out << fmt::format("slowest tick: {:.2f} ms, {} (processor time)\n",
                           _slowest.tickUs / 1000.0, _slowest.where);
    }
    out << fmt::format("invariant failures: {}\n", _findings.size());
    for (const Finding& finding : _findings) {
        const InvariantFailure& f = finding.failure;
        out << fmt::format("  {}, frame {} ({:.2f} s): {}: {}{}\n", finding.where, f.frame,
                           static_cast<double>(f.frame) / SimBattleScene::kFramesPerSecond, f.rule,
                           f.detail,
                           f.frames > 1 ? fmt::format(" (broken in {} frames)", f.frames) : "");
        out << "    again: " << finding.again << "\n";
    }
}

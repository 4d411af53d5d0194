#include "sim/StageReport.h"

#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <string>

#include "data/UserData.h"

namespace {

const char* outcomeOf(const StageRun& run) {
    return run.won ? "won" : (run.timedOut ? "undecided" : "lost");
}

struct StageTally {
    int runs = 0;
    int won = 0;
    double seconds = 0.0;
    long score = 0;
};

}  // namespace

bool StageReport::parseRange(const std::string& text, int& first, int& last) {
    char tail = '\0';
    const int fields = std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &tail);
    if (fields == 1 && text.find('-') == std::string::npos) {
        last = first;
    } else if (fields != 2) {
        return false;
    }
    return first >= 1 && last <= kStageCount && first <= last;
}

void StageReport::printRun(const StageRun& run, bool json, std::ostream& out) {
    const double accuracy = run.shots > 0 ? 100.0 * run.hits / run.shots : 0.0;
    if (json) {
        out << fmt::format(
            "{{\"stage\":{},\"seed\":{},\"outcome\":\"{}\",\"seconds\":{:.2f},\"score\":{},"
            "\"medal\":{},\"shots\":{},\"hits\":{},\"coins\":{}}}\n",
            run.stage, run.seed, outcomeOf(run), run.seconds, run.score, run.medal, run.shots,
            run.hits, run.coins);
        return;
    }
    out << fmt::format(
        "stage {:>2} seed {:>4}: {:<9} {:>6.1f} s  score {:>5}  medal {}  shots {:>4}  hits {:>4} "
        "({:.0f} %)  coins {}\n",
        run.stage, run.seed, outcomeOf(run), run.seconds, run.score, run.medal, run.shots, run.hits,
        accuracy, run.coins);
}

void StageReport::printClearRates(const std::vector<StageRun>& runs, bool json, std::ostream& out) {
    std::map<int, StageTally> stages;
    for (const StageRun& run : runs) {
        StageTally& tally = stages[run.stage];
        ++tally.runs;
        tally.won += run.won ? 1 : 0;
        tally.seconds += run.seconds;
        tally.score += run.score;
    }
    if (!json) {
        out << "stage  kind    runs  won  clear rate  mean time  mean score\n";
    }
    for (const auto& [stage, tally] : stages) {
        const double rate = 100.0 * tally.won / tally.runs;
        const char* kind = UserData::getInstance()->checkAwardLevel(stage) ? "crates" : "enemies";
        if (json) {
            out << fmt::format(
                "{{\"stage\":{},\"kind\":\"{}\",\"runs\":{},\"won\":{},\"clearRate\":{:.1f}}}\n",
                stage, kind, tally.runs, tally.won, rate);
            continue;
        }
        out << fmt::format("{:>5}  {:<7} {:>4} {:>4}  {:>8.0f} %  {:>7.1f} s  {:>10.0f}\n", stage,
                           kind, tally.runs, tally.won, rate, tally.seconds / tally.runs,
                           static_cast<double>(tally.score) / tally.runs);
    }
}

int StageReport::run(const StageOptions& options, std::ostream& out, std::ostream& err) {
    LevelSimulation simulation;
    if (!simulation.isReady()) {
        err << "korvane sim: the game's tables or pictures are missing from the resources\n";
        return 1;
    }
    std::vector<StageRun> runs;
    for (int stage = options.first; stage <= options.last; ++stage) {
        for (int i = 0; i < options.seeds; ++i) {
            runs.push_back(simulation.runStage(stage, options.seed + static_cast<uint32_t>(i),
                                               options.seconds));
            printRun(runs.back(), options.json, out);
        }
        if (options.last > options.first) {
            err << fmt::format("stage {} done ({} of {})\n", stage, stage - options.first + 1,
                               options.last - options.first + 1);
        }
    }
    if (options.seeds > 1 || options.last > options.first) {
        printClearRates(runs, options.json, out);
    }
    out.flush();
    return 0;
}

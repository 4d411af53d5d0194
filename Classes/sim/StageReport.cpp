/*
 * Plays a range of stages over a range of seeds and prints how they went, as aligned text or as
 * one JSON object per line. run() prints each result as it comes and keeps it; printClearRates()
 * then sums the results by stage, works out the change from one enemy stage to the next, and
 * prints the rows and the closing summary. The tallies sit in a map ordered by stage number, and
 * both the rows and the comparison of neighbouring stages rely on that order.
 */
#include "sim/StageReport.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "data/UserData.h"

namespace {

// A win is looked at first, then the time-out; what is neither is a loss.
const char* outcomeOf(const StageRun& run) {
    return run.won ? "won" : (run.timedOut ? "undecided" : "lost");
}

// A loss this early is one the player had hardly a chance to answer: spawn protection lasts
// two seconds of it.
constexpr double kQuickLossSeconds = 5.0;

// The sums of one stage's runs and the figures drawn from them. The rates divide by `runs`, so it
// must be at least 1. With 20 wins in 25 runs the clear rate is 80 and the noise sqrt(80 * 20 /
// 25) = 8 points; at 0 or 100 % the noise is 0.
struct StageTally {
    int runs = 0;
    int won = 0;
    int quickLosses = 0;
    double seconds = 0.0;
    long score = 0;

    // The 100.0 comes first to keep the division in floating point; 20 / 25 in whole numbers would
    // be 0.
    double rate() const { return 100.0 * won / runs; }
    // The binomial standard error of the clear rate, in points.
    double noise() const { return std::sqrt(rate() * (100.0 - rate()) / runs); }
    // Counts undecided runs too, as everything not won.
    int losses() const { return runs - won; }
    // Two quick losses out of five give 40; without a loss the share is 0, which avoids dividing
    // by zero.
    double quickLossShare() const { return losses() > 0 ? 100.0 * quickLosses / losses() : 0.0; }
};

// From one enemy stage to the next (over the award stages between them), the largest gain in
// clear rate: where the curve climbs back instead of falling.
struct Rise {
    int from = 0;
    int to = 0;
    // In percentage points; negative where the later stage is cleared less often.
    double points = 0.0;
    double noise = 0.0;
};

std::map<int, StageTally> tallyStages(const std::vector<StageRun>& runs) {
    std::map<int, StageTally> stages;
    for (const StageRun& run : runs) {
        // The first run of a stage creates its zeroed tally here, so a stage is in the map only if
        // it has a run, as the rates require.
        StageTally& tally = stages[run.stage];
        ++tally.runs;
        tally.won += run.won ? 1 : 0;
        // A loss at exactly 5 seconds still counts as quick; a run out of time does not, however
        // short its limit.
        tally.quickLosses += !run.won && !run.timedOut && run.seconds <= kQuickLossSeconds ? 1 : 0;
        tally.seconds += run.seconds;
        tally.score += run.score;
    }
    return stages;
}

bool isAwardStage(int stage) {
    return UserData::getInstance()->checkAwardLevel(stage);
}

// The rise of each enemy stage over the enemy stage before it in the table.
std::map<int, Rise> risesOf(const std::map<int, StageTally>& stages) {
    std::map<int, Rise> rises;
    const std::pair<const int, StageTally>* previous = nullptr;
    for (const auto& entry : stages) {
        // An award stage is passed over without touching `previous`, so the next enemy stage is
        // compared across it. If stage 5 is an award stage, with stage 4 at 60 % and stage 6 at 72
        // %, the entry for 6 is 4 -> 6, +12 points.
        if (isAwardStage(entry.first)) {
            continue;
        }
        if (previous != nullptr) {
            const StageTally& before = previous->second;
            const StageTally& now = entry.second;
            // The two noises add as independent errors do, by the root of their squares: 8 and 6
            // points make 10. The first enemy stage has nothing before it and gets no entry.
            rises[entry.first] = Rise{previous->first, entry.first, now.rate() - before.rate(),
                                      std::hypot(before.noise(), now.noise())};
        }
        previous = &entry;
    }
    return rises;
}

void printSummary(const std::map<int, StageTally>& stages, const std::map<int, Rise>& rises,
                  bool json, std::ostream& out) {
    // Starts as null instead of a rise of 0, so a curve that only falls still yields its gentlest
    // drop: of -12 and -3 points, -3 is reported. On a tie the earlier stage stays.
    const Rise* largest = nullptr;
    for (const auto& [stage, rise] : rises) {
        if (largest == nullptr || rise.points > largest->points) {
            largest = &rise;
        }
    }
    // 0 means that no enemy stage was seen yet. It is tested before stages.at(lowest), which would
    // throw for a stage not in the map.
    int lowest = 0;
    for (const auto& [stage, tally] : stages) {
        if (!isAwardStage(stage) && (lowest == 0 || tally.rate() < stages.at(lowest).rate())) {
            lowest = stage;
        }
    }
    if (json) {
        if (largest != nullptr) {
            out << fmt::format(
                "{{\"largestRise\":{{\"from\":{},\"to\":{},\"points\":{:.1f},\"noise\":{:.1f}}}}}"
                "\n",
                largest->from, largest->to, largest->points, largest->noise);
        }
        if (lowest != 0) {
            out << fmt::format("{{\"lowestEnemyStage\":{{\"stage\":{},\"clearRate\":{:.1f}}}}}\n",
                               lowest, stages.at(lowest).rate());
        }
        return;
    }
    if (largest != nullptr) {
        out << fmt::format(
            "largest rise between consecutive enemy stages: {} -> {}, {:+.1f} points (noise "
            "{:.1f})\n",
            largest->from, largest->to, largest->points, largest->noise);
    }
    if (lowest != 0) {
        out << fmt::format("lowest enemy stage: {}, {:.0f} %\n", lowest, stages.at(lowest).rate());
    }
}

}  // namespace

bool StageReport::parseRange(const std::string& text, int& first, int& last) {
    char tail = '\0';
    // The trailing %c catches leftover text after a range: "3-7" fills two fields, "3-7x" fills
    // three and is refused. "5-" fills only one but contains a dash, so it does not pass as a lone
    // stage. `first` and `last` may have been overwritten even when the result is false.
    const int fields = std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &tail);
    if (fields == 1 && text.find('-') == std::string::npos) {
        last = first;
    } else if (fields != 2) {
        return false;
    }
    // With first <= last, checking the lower bound on one and the upper bound on the other covers
    // both; "7-3" fails here.
    return first >= 1 && last <= kStageCount && first <= last;
}

void StageReport::printRun(const StageRun& run, bool json, std::ostream& out) {
    // 30 hits from 120 shots give 25 %; a run without shots gives 0. Only the text line shows it,
    // as the JSON carries both counts.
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
    const std::map<int, StageTally> stages = tallyStages(runs);
    const std::map<int, Rise> rises = risesOf(stages);
    if (!json) {
        out << "stage  kind    runs  won  clear rate  noise   rise  lost in 5 s  mean time  "
               "mean score\n";
    }
    for (const auto& [stage, tally] : stages) {
        const char* kind = isAwardStage(stage) ? "crates" : "enemies";
        // Award stages and the first enemy stage have no rise: the JSON then omits the key, and
        // the text row pads an empty column to stay aligned.
        const auto rise = rises.find(stage);
        if (json) {
            const std::string risePart =
                rise != rises.end() ? fmt::format(",\"rise\":{:.1f}", rise->second.points) : "";
            out << fmt::format(
                "{{\"stage\":{},\"kind\":\"{}\",\"runs\":{},\"won\":{},\"clearRate\":{:.1f},"
                "\"noise\":{:.1f}{},\"losses\":{},\"lostIn5s\":{}}}\n",
                stage, kind, tally.runs, tally.won, tally.rate(), tally.noise(), risePart,
                tally.losses(), tally.quickLosses);
            continue;
        }
        const std::string riseText =
            rise != rises.end() ? fmt::format("{:+.0f}", rise->second.points) : "";
        out << fmt::format(
            "{:>5}  {:<7} {:>4} {:>4}  {:>8.0f} %  {:>5.1f}  {:>5}  {:>9.0f} %  {:>7.1f} s  "
            "{:>10.0f}\n",
            stage, kind, tally.runs, tally.won, tally.rate(), tally.noise(), riseText,
            tally.quickLossShare(), tally.seconds / tally.runs,
            static_cast<double>(tally.score) / tally.runs);
    }
    printSummary(stages, rises, json, out);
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
            // Every stage is played with the same seeds: seed 1 with three seeds means 1, 2 and 3
            // on each.
            runs.push_back(simulation.runStage(stage, options.seed + static_cast<uint32_t>(i),
                                               options.seconds));
            printRun(runs.back(), options.json, out);
        }
        if (options.last > options.first) {
            err << fmt::format("stage {} done ({} of {})\n", stage, stage - options.first + 1,
                               options.last - options.first + 1);
        }
    }
    // A single run has nothing to sum up. Several stages with one seed each do get the table,
    // where each rate is 0 or 100 % with a noise of 0.
    if (options.seeds > 1 || options.last > options.first) {
        printClearRates(runs, options.json, out);
    }
    out.flush();
    // Lost or undecided stages do not change the status; only a simulation that is not ready does.
    return 0;
}

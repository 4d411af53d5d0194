/*
 * Runs a series of battles and prints each as text or as a line of JSON. In run, one BattleResult
 * goes to printBattle, to printTimes, into a digest over the series and into a Tally, which is
 * printed only for more than one battle. Values are rounded only as they are written, so the Tally
 * adds up unrounded ones.
 */
#include "sim/SimulationReport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "replay/StateDigest.h"

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Indexed like ParticipantResult::shots. The names are both the table's headings and the JSON
// keys, so renaming one changes both outputs.
const char* const kAmmunition[kBulletTypeCount] = {"ordinary", "explosive", "double", "laser"};

// Rounds to the nearest multiple of unit, which must not be 0: 2.347 with unit 0.01 becomes 234.7,
// then 235, then 2.35.
double rounded(double value, double unit) {
    return std::round(value / unit) * unit;
}

double killsPerMinute(const BattleResult& result) {
    // 30 kills in 180 simulated seconds give 10 a minute; a battle without simulated time gives 0
    // instead of a division by zero.
    return result.simulatedSeconds > 0.0 ? result.kills * 60.0 / result.simulatedSeconds : 0.0;
}

void printTable(const BattleResult& result, std::ostream& out) {
    // The widths have to match the row format below, where ten blanks take the place of the
    // "shots:" label and the spaces around it.
    out << fmt::format("  {:>4}  {:<13} {:>5} {:>6} {:>6} {:>5}   shots: {:>8} {:>9} {:>6} {:>5}\n",
                       "rank", "name", "kills", "deaths", "K/D", "level", kAmmunition[0],
                       kAmmunition[1], kAmmunition[2], kAmmunition[3]);
    for (const ParticipantResult& p : result.participants) {
        // The table shows "out" in place of the rank, while the JSON writes the rank and the
        // eliminated flag side by side.
        const std::string rank = p.eliminated ? "out" : std::to_string(p.rank);
        // The star is joined on before padding, so it uses up two of the name column's 13
        // characters.
        const std::string name = p.name + (p.player ? " *" : "");
        out << fmt::format(
            "  {:>4}  {:<13} {:>5} {:>6} {:>6.2f} {:>5}          {:>8} {:>9} {:>6} "
            "{:>5}\n",
            rank, name, p.kills, p.deaths, p.kd, p.highestLevel, p.shots[0], p.shots[1], p.shots[2],
            p.shots[3]);
    }
}

void printText(const BattleResult& result, int number, int count, std::ostream& out) {
    const BattleSettings& s = result.settings;
    out << fmt::format("battle {} of {}: {} rule, seed {}, {:.2f} s simulated in {} frames\n",
                       number, count, SimulationReport::ruleName(s.rule), s.seed,
                       result.simulatedSeconds, result.frames);
    printTable(result, out);
    out << "  (* the player's seat, driven by the same controller)\n";
    out << fmt::format("  kills {}, {:.1f} a minute; coins for the player {}, revives {}\n",
                       result.kills, killsPerMinute(result), result.coins, result.revives);
    const KillGrid& grid = result.killGrid;
    out << fmt::format("  kills by {:.0f}-unit square of the battlefield, north row first:\n",
                       KillGrid::kSquare);
    // Row 0 is the southern edge, so counting down puts north on top: three rows print as 2, 1, 0.
    // The JSON counts up instead.
    for (int row = grid.rows - 1; row >= 0; --row) {
        out << "   ";
        for (int column = 0; column < grid.columns; ++column) {
            out << fmt::format(" {:>4}", grid.at(column, row));
        }
        out << "\n";
    }
    const BattleRecorder::Stuck& stuck = result.longestStuck;
    // Zero frames mean that no tank was stuck, and the line is left out. Otherwise 90 frames print
    // as 1.50 s.
    if (stuck.frames > 0) {
        out << fmt::format(
            "  longest stuck while ordered to move: {}, {:.2f} s at ({:.0f}, {:.0f}), "
            "{}\n",
            stuck.name, stuck.frames / 60.0, stuck.where.x, stuck.where.y,
            BattleRecorder::causeName(stuck.cause));
    }
    const BattleRecorder::Stays& stays = result.stays;
    // The thresholds are divided as integers and print as whole seconds. edgeShare is a fraction,
    // so 0.125 shows as 12.5%.
    out << fmt::format(
        "  stays while ordered to move: {} of {} s or more, {} of {} s or more; live time in "
        "the {:.0f}-unit band along the edge {:.1f}%\n",
        stays.longStays, BattleRecorder::kLongStayFrames / 60, stays.stuckStays,
        BattleRecorder::kStuckStayFrames / 60, BattleRecorder::kEdgeBand,
        stays.edgeShare() * 100.0);
    out << "  digest " << StateDigest::toHex(result.digest) << "\n";
}

// Writes one complete object into the array the caller has open. The rapidjson writer expects keys
// and values in turn, so a new field needs both calls.
void writeParticipant(JsonWriter& json, const ParticipantResult& p) {
    json.StartObject();
    json.Key("name");
    json.String(p.name.c_str());
    json.Key("player");
    json.Bool(p.player);
    json.Key("eliminated");
    json.Bool(p.eliminated);
    json.Key("kills");
    json.Int(p.kills);
    json.Key("deaths");
    json.Int(p.deaths);
    json.Key("kd");
    json.Double(rounded(p.kd, 0.01));
    json.Key("rank");
    json.Int(p.rank);
    json.Key("level");
    json.Int(p.highestLevel);
    json.Key("shots");
    json.StartObject();
    // Follows kBulletTypeCount, whereas the text table names its four columns one by one and has
    // to be widened by hand.
    for (int type = 0; type < kBulletTypeCount; ++type) {
        json.Key(kAmmunition[type]);
        json.Int(p.shots[static_cast<size_t>(type)]);
    }
    json.EndObject();
    json.EndObject();
}

// The object is built whole in a buffer and the plain Writer puts in no line breaks, so each
// battle takes exactly one line.
void printJson(const BattleResult& result, int number, int count, std::ostream& out) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("battle");
    json.Int(number);
    json.Key("battles");
    json.Int(count);
    json.Key("rule");
    json.String(SimulationReport::ruleName(result.settings.rule));
    json.Key("seed");
    // Unsigned, because a seed above 2147483647 would come out negative through Int.
    json.Uint(result.settings.seed);
    json.Key("frames");
    json.Int64(result.frames);
    json.Key("seconds");
    json.Double(rounded(result.simulatedSeconds, 0.01));
    json.Key("participants");
    json.StartArray();
    for (const ParticipantResult& p : result.participants) {
        writeParticipant(json, p);
    }
    json.EndArray();
    json.Key("kills");
    json.Int(result.kills);
    json.Key("killsPerMinute");
    json.Double(rounded(killsPerMinute(result), 0.1));
    json.Key("killGrid");
    json.StartObject();
    json.Key("square");
    json.Double(KillGrid::kSquare);
    json.Key("rowsFromSouth");
    json.StartArray();
    for (int row = 0; row < result.killGrid.rows; ++row) {
        json.StartArray();
        for (int column = 0; column < result.killGrid.columns; ++column) {
            json.Int(result.killGrid.at(column, row));
        }
        json.EndArray();
    }
    json.EndArray();
    json.EndObject();
    json.Key("coins");
    json.Int(result.coins);
    json.Key("revives");
    json.Int(result.revives);
    // Written even when no tank was stuck, unlike the text line; seconds is 0 then, while a single
    // frame already rounds to 0.02.
    const BattleRecorder::Stuck& stuck = result.longestStuck;
    json.Key("longestStuck");
    json.StartObject();
    json.Key("name");
    json.String(stuck.name.c_str());
    json.Key("seconds");
    json.Double(rounded(stuck.frames / 60.0, 0.01));
    json.Key("x");
    json.Double(rounded(stuck.where.x, 1.0));
    json.Key("y");
    json.Double(rounded(stuck.where.y, 1.0));
    json.Key("cause");
    json.String(BattleRecorder::causeName(stuck.cause));
    json.EndObject();
    json.Key("longStays");
    json.Int(result.stays.longStays);
    json.Key("stuckStays");
    json.Int(result.stays.stuckStays);
    json.Key("edgeShare");
    // Stays a fraction here: what the text shows as 12.5% is written as 0.125.
    json.Double(rounded(result.stays.edgeShare(), 0.0001));
    json.Key("digest");
    // A hex string, since many JSON readers keep numbers as doubles, which hold only 53 of the
    // digest's 64 bits exactly.
    json.String(StateDigest::toHex(result.digest).c_str());
    json.EndObject();
    out << buffer.GetString() << "\n";
}

// What several battles add up to, for judging the controller over many seeds at once.
class Tally {
public:
    void add(const BattleResult& result) {
        // Gets an entry even from a battle where nothing was stuck, so the vector's size is also
        // the number of battles.
        _longest.push_back(result.longestStuck.frames / 60.0);
        _longStays += result.stays.longStays;
        _stuckStays += result.stays.stuckStays;
        // Frames are summed instead of averaging the shares, so longer battles weigh more: 10 of
        // 100 and 90 of 300 make 25%, not the 20% that the mean of 10% and 30% would give.
        _liveFrames += result.stays.liveFrames;
        _edgeFrames += result.stays.edgeFrames;
        _kills += result.kills;
        _seconds += result.simulatedSeconds;
    }

    // Needs at least one add before it, because the median and back() read from _longest; run
    // calls it only for two battles or more.
    void print(bool json, std::ostream& out) {
        const double battles = static_cast<double>(_longest.size());
        // Sorted in place, which serves both figures: the middle entry is the median and the last
        // one the worst.
        std::sort(_longest.begin(), _longest.end());
        // An even count takes the upper of the two middle entries: four battles give index 2, the
        // third smallest, and five give index 2 as well, the true middle.
        const double median = _longest[_longest.size() / 2];
        const double edge =
            _liveFrames > 0 ? static_cast<double>(_edgeFrames) / _liveFrames * 100.0 : 0.0;
        const double perMinute = _seconds > 0.0 ? _kills * 60.0 / _seconds : 0.0;
        if (json) {
            // Doubled braces are fmt's escape for literal ones. edge is a percentage by now and is
            // divided back, to agree with the edgeShare of the single battles.
            out << fmt::format(
                "{{\"battles\":{},\"medianLongestStuck\":{:.2f},\"worstLongestStuck\":{:.2f},"
                "\"longStaysPerBattle\":{:.2f},\"stuckStaysPerBattle\":{:.2f},"
                "\"edgeShare\":{:.4f},\"killsPerMinute\":{:.2f}}}\n",
                _longest.size(), median, _longest.back(), _longStays / battles,
                _stuckStays / battles, edge / 100.0, perMinute);
            return;
        }
        out << fmt::format(
            "over {} battles: longest stuck {:.2f} s in the median battle, {:.2f} s at worst; "
            "stays of {} s or more {:.2f} a battle, of {} s or more {:.2f}; live time in the "
            "edge band {:.1f}%; kills {:.2f} a minute\n",
            _longest.size(), median, _longest.back(), BattleRecorder::kLongStayFrames / 60,
            _longStays / battles, BattleRecorder::kStuckStayFrames / 60, _stuckStays / battles,
            edge, perMinute);
    }

private:
    std::vector<double> _longest;
    int _longStays = 0;
    int _stuckStays = 0;
    long _liveFrames = 0;
    long _edgeFrames = 0;
    int _kills = 0;
    double _seconds = 0.0;
};

}  // namespace

const char* SimulationReport::ruleName(EGameMode rule) {
    // Any mode other than elimination reads as timed.
    return rule == MODE_ARENA_ELIMINATION ? "elimination" : "timed";
}

void SimulationReport::printBattle(const BattleResult& result, int number, int count, bool json,
                                   std::ostream& out) {
    if (json) {
        printJson(result, number, count, out);
    } else {
        printText(result, number, count, out);
    }
}

void SimulationReport::printTimes(const BattleResult& result, int number, int count, bool json,
                                  std::ostream& err) {
    const FrameTimes& t = result.times;
    // Simulated seconds for each second on the wall: 180 in half a second is 360 times real time.
    // A wall time of 0 gives 0.
    const double speed = t.wallSeconds > 0.0 ? result.simulatedSeconds / t.wallSeconds : 0.0;
    // The part of the slowest tick that went into route searches: 400 of 1000 us is 0.4, shown as
    // 40% in the text.
    const double share = t.worstTickUs > 0.0 ? t.worstTickSearchUs / t.worstTickUs : 0.0;
    if (json) {
        rapidjson::StringBuffer buffer;
        JsonWriter writer(buffer);
        writer.StartObject();
        writer.Key("battle");
        writer.Int(number);
        writer.Key("battles");
        writer.Int(count);
        writer.Key("meanTickUs");
        writer.Double(rounded(t.meanTickUs, 0.1));
        writer.Key("worstTickUs");
        writer.Double(rounded(t.worstTickUs, 0.1));
        writer.Key("worstTickSearchShare");
        writer.Double(rounded(share, 0.001));
        writer.Key("worstTickSearches");
        writer.Int(t.worstTickSearches);
        writer.Key("worstSeveralSearchTickUs");
        writer.Double(rounded(t.worstSeveralSearchTickUs, 0.1));
        writer.Key("worstSeveralSearches");
        writer.Int(t.worstSeveralSearches);
        writer.Key("searches");
        writer.Int(t.searches);
        writer.Key("speed");
        writer.Double(rounded(speed, 1.0));
        writer.EndObject();
        err << buffer.GetString() << "\n";
        return;
    }
    err << fmt::format(
        "battle {}/{} done: mean tick {:.1f} us, worst {:.1f} us ({:.0f}% in {} "
        "route searches), worst with several searches {:.1f} us ({}), {} "
        "searches, {:.0f}x real time\n",
        number, count, t.meanTickUs, t.worstTickUs, share * 100.0, t.worstTickSearches,
        t.worstSeveralSearchTickUs, t.worstSeveralSearches, t.searches, speed);
}

void SimulationReport::printDigest(uint64_t digest, bool json, std::ostream& out) {
    if (json) {
        // Put together by hand, since hex digits need no escaping.
        out << "{\"digest\":\"" << StateDigest::toHex(digest) << "\"}\n";
    } else {
        out << "digest " << StateDigest::toHex(digest) << "\n";
    }
}

int SimulationReport::run(const SimulationOptions& options, std::ostream& out, std::ostream& err) {
    // Created once and used for all the battles of the series, so readiness is checked a single
    // time.
    ArenaSimulation simulation;
    if (!simulation.isReady()) {
        err << "korvane sim: the game's tables or pictures are missing from the resources\n";
        return 1;
    }
    BattleSettings settings;
    settings.rule = options.rule;
    // Zero and negative lengths both fall back to the default.
    settings.seconds = options.seconds > 0 ? options.seconds : ArenaSimulation::defaultSeconds();
    StateDigest all;
    Tally tally;
    for (int i = 0; i < options.battles; ++i) {
        // The third battle of a series from seed 10 gets seed 12. The addition is unsigned, so it
        // wraps past 4294967295 to 0 without undefined behaviour.
        settings.seed = options.seed + static_cast<uint32_t>(i);
        const BattleResult result = simulation.runBattle(settings);
        printBattle(result, i + 1, options.battles, options.json, out);
        printTimes(result, i + 1, options.battles, options.json, err);
        // Feeds in the digest's raw bytes, battle by battle in seed order.
        all.add(&result.digest, sizeof result.digest);
        tally.add(result);
    }
    // For a single battle the summary would only repeat its own figures.
    if (options.battles > 1) {
        tally.print(options.json, out);
    }
    // Printed for a single battle too. It is a digest taken over the battles' digests, not a copy
    // of the one in the battle's own report.
    printDigest(all.value(), options.json, out);
    out.flush();
    return 0;
}

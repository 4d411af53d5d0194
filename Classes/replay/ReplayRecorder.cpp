/*
 * Turns a running battle into a replay that can be saved. begin() wipes the last record and stores
 * the starting conditions, frame(), event() and clockReading() then append to its steps and clock
 * readings as the battle reports them, and end() seals it with a digest of the final state and
 * writes it to whichever places are set. Reports that come outside a begin() and end() pair are
 * dropped.
 */
#include "replay/ReplayRecorder.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/ResettableInstance.h"
#include "replay/ContentDigest.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWatcher.h"
#include "replay/StateDigest.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeptPrefix = "battle-";
constexpr const char* kExtension = ".kvr";

void write(const Replay& replay, const std::string& path) {
    std::string error;
    if (ReplayFile::save(replay, path, error)) {
        engine::log("ReplayRecorder: the battle's replay is in %s", path.c_str());
    } else {
        engine::logError("ReplayRecorder: %s", error.c_str());
    }
}

}  // namespace

ReplayRecorder* ReplayRecorder::getInstance() {
    static engine::ResettableInstance<ReplayRecorder> instance([] { return new ReplayRecorder(); });
    return instance.get();
}

void ReplayRecorder::setOutputFile(const std::string& path) {
    _outputFile = path;
    ReplayWatcher::install();
}

void ReplayRecorder::setKeptFolder(const std::string& folder) {
    _keptFolder = folder;
    ReplayWatcher::install();
}

// The extension stays last: "run.kvr" is returned as it is for battle 1 and becomes "run-3.kvr"
// for battle 3.
std::string ReplayRecorder::numberedPath(const std::string& path, int battle) {
    if (battle <= 1) {
        return path;
    }
    const fs::path named(path);
    const std::string number = "-" + std::to_string(battle);
    return (named.parent_path() / (named.stem().string() + number + named.extension().string()))
        .string();
}

void ReplayRecorder::begin(EGameMode mode, int stage) {
    // A battle that never reached end() is thrown away here, and the record behind getLastReplay()
    // lasts only until this point.
    _replay = Replay();
    _replay.contentDigest = ContentDigest::compute();
    // Drawn from the generator, so that a run started from a seed still plays the same.
    _replay.seed = engine::Random::generator()();
    // Reseeding with the number just drawn puts the generator in a state that the stored seed
    // alone can restore.
    engine::Random::seed(_replay.seed);
    _replay.mode = mode;
    _replay.stage = mode == MODE_LEVEL ? stage : 0;
    UserData* save = UserData::getInstance();
    _replay.playerName = save->getUserName();
    _replay.skin = save->getCurSkin();
    for (int type = 1; type < kBulletTypeCount; ++type) {
        _replay.bullets[type] = save->getBulletCount(static_cast<EBulletType>(type));
    }
    _recording = true;
}

void ReplayRecorder::frame(float dt, const engine::Vec2& direction, bool fireHeld) {
    if (_recording) {
        _replay.steps.push_back(ReplayStep::frame(dt, direction, fireHeld));
    }
}

void ReplayRecorder::event(EReplayEvent event, uint8_t argument) {
    if (_recording) {
        _replay.steps.push_back(ReplayStep::of(event, argument));
    }
}

void ReplayRecorder::clockReading(int64_t millis) {
    if (_recording) {
        _replay.clockReadings.push_back(millis);
    }
}

void ReplayRecorder::end(const BattleLayer& layer) {
    if (!_recording) {
        return;
    }
    // Cleared first, so a second end() for the same battle returns early and neither counts nor
    // writes it again.
    _recording = false;
    _replay.finalDigest = StateDigest::of(layer, _replay.frameCount());
    ++_battles;
    if (!_outputFile.empty()) {
        write(_replay, numberedPath(_outputFile, _battles));
    }
    if (!_keptFolder.empty()) {
        // Names sort by time, so the oldest go first; the run's count keeps two battles of the
        // same second apart.
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
        keep(fmt::format("{}{}-{:04d}{}", kKeptPrefix, stamp, _battles, kExtension));
    }
}

void ReplayRecorder::keep(const std::string& name) {
    std::error_code error;
    fs::create_directories(_keptFolder, error);
    write(_replay, (fs::path(_keptFolder) / name).string());
    std::vector<fs::path> kept;
    // If the folder can't be opened, the error code makes this an empty walk instead of an
    // exception, and nothing is removed.
    for (const fs::directory_entry& entry : fs::directory_iterator(_keptFolder, error)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(kKeptPrefix, 0) == 0 && entry.path().extension() == kExtension) {
            kept.push_back(entry.path());
        }
    }
    std::sort(kept.begin(), kept.end());
    // With 7 files kept and a limit of 5, i takes 0 and 1, so the two oldest go; with 5 or fewer
    // the loop doesn't run. Adding to i, where subtracting from the size would be the other way,
    // avoids unsigned wrap-around on a short list.
    for (size_t i = 0; i + kKeptReplays < kept.size(); ++i) {
        fs::remove(kept[i], error);
    }
}

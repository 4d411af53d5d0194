#pragma once

#include <cstdint>
#include <string>

#include "arena/BattleObserver.h"
#include "replay/Replay.h"

// Records the battles of a run, each one whole: into the file the command line names (the
// first battle under its name, the n-th with "-n" before the extension), and into the data
// folder's replay folder, which keeps the last few, so that a player who met a fault can
// attach one. Off until one of the two places is set; the battle scenes report to it from then.
class ReplayRecorder : public BattleObserver {
public:
    static constexpr int kKeptReplays = 5;

    static ReplayRecorder* getInstance();

    // Empty turns that place off.
    void setOutputFile(const std::string& path);
    void setKeptFolder(const std::string& folder);
    bool isEnabled() const { return !_outputFile.empty() || !_keptFolder.empty(); }

    // A battle starts: the random generator takes a fresh seed, which the record keeps with
    // the content's digest and the player's side as the save store holds it.
    void begin(EGameMode mode, int stage);
    bool isRecording() const { return _recording; }
    void frame(float dt, const engine::Vec2& direction, bool fireHeld) override;
    void event(EReplayEvent event, uint8_t argument) override;
    void clockReading(int64_t millis) override;
    // The battle is over, in the state of `layer`: the record is written out.
    void end(const BattleLayer& layer) override;

    // The last battle recorded, once it ended.
    const Replay& getLastReplay() const { return _replay; }
    // Where the n-th battle (from 1) of the run goes when the command line names `path`.
    static std::string numberedPath(const std::string& path, int battle);

private:
    ReplayRecorder() = default;
    void keep(const std::string& name);

    std::string _outputFile;
    std::string _keptFolder;
    Replay _replay;
    bool _recording = false;
    int _battles = 0;
};

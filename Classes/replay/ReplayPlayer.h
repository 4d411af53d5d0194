#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "arena/BattleControls.h"
#include "engine/scene/Node.h"
#include "replay/Replay.h"

class BattleScene;

// A recorded battle played again by a battle scene, in place of the player's controls: the
// random generator seeded and the save store's player side set as they were, then, frame by
// frame, the controls each frame had and the presses that came between frames, and the
// clock's readings as the scene asks for them. The battle stops where the recording did, and
// the digest of its state is kept for whoever runs the replay.
class ReplayPlayer : public engine::Node, public BattleControls {
public:
    // How a replay that was played ended.
    struct Outcome {
        bool finished = false;
        uint64_t digest = 0;
        uint64_t recordedDigest = 0;
        long frames = 0;

        bool matches() const { return finished && digest == recordedDigest; }
        // The digest, and whether it is the recorded battle's, in two lines.
        std::string describe() const;
    };

    // The replay the next battle scene plays; null plays none.
    static void setPending(std::shared_ptr<const Replay> replay);
    static bool hasPending();
    // For a battle scene at the start of its init: the player of the pending replay, once the
    // generator and the store are set, already the scene's child; null with none pending.
    static ReplayPlayer* attach(BattleScene* scene);
    // The player of the battle on screen, or null.
    static ReplayPlayer* getActive();
    // The time of the next frame to step: the replay's while one plays, else `measured`.
    static double frameTime(double measured);
    static const Outcome& getLastOutcome();

    ~ReplayPlayer() override;

    // Before every other update of a frame: the presses that came before the frame.
    void update(float dt) override;
    // The scene's frame: its controls; false when the recording has no more frames, and the
    // replay is then over.
    bool takeFrame(float dt, engine::Vec2& direction, bool& fireHeld) override;
    // The clock as the recorded battle read it, reading by reading; after the last frame, the
    // last reading.
    int64_t readClock() override;
    bool takesInput() const override { return false; }
    void battleClosed() override { finish(); }
    // The battle ended where the recording did.
    void finish();
    bool isFinished() const { return _finished; }

private:
    ReplayPlayer(BattleScene* scene, std::shared_ptr<const Replay> replay);
    void apply(const ReplayStep& step);
    void revive();

    BattleScene* _scene;
    std::shared_ptr<const Replay> _replay;
    size_t _next = 0;
    size_t _nextReading = 0;
    long _frames = 0;
    bool _finished = false;
};

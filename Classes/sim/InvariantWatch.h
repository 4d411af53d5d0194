#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "arena/User.h"
#include "engine/base/Vector.h"
#include "sim/BattleRecorder.h"
#include "sim/FrameWatch.h"
#include "world/Tank.h"

class LevelLayer;
class SimBattleLayer;

// A rule of the world found broken in a run: what was seen the first time, in how many frames
// it was seen broken, and the last of them.
struct InvariantFailure {
    std::string rule;
    std::string detail;
    long frame = 0;
    long frames = 0;
    long lastFrame = 0;
};

// Checks after every frame of an arena battle or a stage that the world still holds together:
// every object on the map, inside the battlefield, with a finite position and a life it can
// have; nothing destroyed still in a list; every kill booked a death and every death a
// destroyed tank; no more participants than the rules allow; pickups within their bounds; the
// registry and the world agreeing on whose tank is alive; no tank with its centre inside a
// wall, and no controller's tank that stays in one place for more than ten seconds while it is
// ordered to move; a stage's rating within its scale; and a battle that has not overrun its
// time.
class InvariantWatch : public FrameWatch {
public:
    // The rule a battle breaks when it overruns its time.
    static constexpr const char* kTimeLimit = "time limit";

    // A battle still running after `frameLimit` frames has overrun its time (0: no limit).
    explicit InvariantWatch(long frameLimit) : _frameLimit(frameLimit) {}

    void begin(const BattleLayer& layer) override;
    bool afterFrame(const BattleLayer& layer, long frame) override;
    void end(const BattleLayer& layer) override;

    // Of the last run, one entry per rule, in the order they were first broken.
    const std::vector<InvariantFailure>& getFailures() const { return _failures; }
    // Frames looked at in the last run.
    long getFrames() const { return _frame; }

private:
    struct Departures {
        int tanks = 0;
        int drops = 0;  // experience pickups the departed tanks leave behind
    };

    void fail(const char* rule, const std::string& detail);
    void checkObjects(const BattleLayer& layer);
    template <class Objects>
    void checkList(const Objects& objects, const char* what, bool mustBeValid, int minLife);
    void checkUnlisted(const BattleLayer& layer);
    void checkClearOfWalls(const BattleLayer& layer);
    void checkStays(const BattleLayer& layer);
    void checkPlace(const MovingObject& object, const char* what);
    static float allowedBeyondEdge(const MovingObject& object);
    Departures departures(const BattleLayer& layer) const;
    void checkPickups(const BattleLayer& layer, int drops);
    void checkParticipants(const BattleLayer& layer);
    void checkRegistry(const BattleLayer& layer);
    void checkStatus(const BattleLayer& layer);
    void checkKills(int destroyed);
    void checkRating(const LevelLayer& level);
    void remember(const BattleLayer& layer);

    long _frameLimit;
    long _frame = 0;
    bool _ended = false;
    std::vector<InvariantFailure> _failures;
    const LevelLayer* _level = nullptr;
    const SimBattleLayer* _arena = nullptr;
    engine::Size _field;
    // The last frame's tanks and participants, held so that those gone since can still be
    // read: a tank's drop, a departed participant's last kills and deaths.
    engine::Vector<Tank*> _lastTanks;
    engine::Vector<User*> _everyone;
    std::vector<const MovingObject*> _listed;  // this frame's, to find one listed twice
    size_t _firstUsers = 0;
    size_t _lastPower = 0;
    size_t _lastBoxes = 0;
    int _destroyed = 0;
    // Where the controllers' tanks stayed while ordered to move.
    BattleRecorder _stays;
};

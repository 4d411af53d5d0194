#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/BulletType.h"
#include "engine/base/Vec2.h"

class BattleLayer;
class SimPilot;
class Tank;

// One participant of a headless battle as last seen.
struct ParticipantResult {
    unsigned uid = 0;
    std::string name;
    bool player = false;
    // The elimination rule took it out of the registry.
    bool eliminated = false;
    int kills = 0;
    int deaths = 0;
    float kd = 0.0f;
    // The live rank; 0 once eliminated.
    int rank = 0;
    int highestLevel = 0;
    std::array<int, kBulletTypeCount> shots = {};
};

// What a headless battle watches frame by frame: each participant's record as last seen (the
// elimination rule takes records away), the highest level its tanks reached and the shots they
// fired, the stretches in which a tank stayed where it was although its controller ordered
// it to move, and how much of their lives the tanks spent against the battlefield's edge.
class BattleRecorder {
public:
    // A tank counts as stuck while it stays within this distance of where the stretch began.
    static constexpr float kStuckRadius = 30.0f;
    // Stays are counted from these lengths on, in frames: a long one, and one a player would
    // call stuck.
    static constexpr int kLongStayFrames = 5 * 60;
    static constexpr int kStuckStayFrames = 10 * 60;
    // The band along the edge, inside the margin that keeps tanks on the field.
    static constexpr float kEdgeBand = 10.0f;

    enum EStuckCause {
        STUCK_TERRAIN,     // the route's move was stopped, and no tank touches
        STUCK_TANK,        // the route's move was stopped by a tank in contact
        STUCK_EDGE,        // the route's move was stopped at the battlefield's edge
        STUCK_TO_AND_FRO,  // the route's move was free, but led nowhere
        STUCK_NO_ROUTE,    // wandering without a route
        STUCK_CAUSES,
    };
    static const char* causeName(EStuckCause cause);

    struct Stuck {
        std::string name;
        int frames = 0;
        engine::Vec2 where;
        EStuckCause cause = STUCK_NO_ROUTE;
        // The controller's goal and waypoint when the stretch ended, to look into it.
        engine::Vec2 goal;
        engine::Vec2 waypoint;
    };

    // Every stay and every live frame of the battle's tanks.
    struct Stays {
        int longStays = 0;   // of kLongStayFrames or more
        int stuckStays = 0;  // of kStuckStayFrames or more
        long liveFrames = 0;
        long edgeFrames = 0;  // of them, in the band along the edge
        double edgeShare() const {
            return liveFrames > 0 ? static_cast<double>(edgeFrames) / liveFrames : 0.0;
        }
    };

    // After every frame.
    void sample(const BattleLayer& layer);
    // Also called for a tank about to die, whose level may have risen in that frame.
    void noteLevel(unsigned uid, int level);
    // Ends the stretches still open (the battle is over).
    void finish();

    // In the order the participants joined.
    const std::vector<ParticipantResult>& getSeats() const { return _seats; }
    const Stuck& getLongestStuck() const { return _longest; }
    // The longest stretch still going on, as it stands now.
    Stuck getLongestOpen() const;
    const Stays& getStays() const { return _stays; }

private:
    struct Watch {
        bool open = false;
        engine::Vec2 anchor;
        int frames = 0;
        int causes[STUCK_CAUSES] = {};
        std::string name;
        engine::Vec2 goal;
        engine::Vec2 waypoint;
    };

    ParticipantResult& seatOf(unsigned uid);
    void watchTank(Watch& watch, const std::string& name, const SimPilot& pilot, const Tank& tank,
                   const BattleLayer& layer);
    static EStuckCause causeOf(const SimPilot& pilot, const Tank& tank, const BattleLayer& layer);
    void close(Watch& watch);
    static Stuck stuckOf(const Watch& watch);
    void noteLife(const Tank& tank, const BattleLayer& layer);

    std::vector<ParticipantResult> _seats;
    std::map<unsigned, size_t> _seatIndex;
    std::map<unsigned, Watch> _watches;
    Stuck _longest;
    Stays _stays;
};

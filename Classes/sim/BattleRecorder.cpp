/*
 * Follows every participant of a battle through one sample per frame. Each has a seat, which keeps
 * the last known record even after the user leaves the registry, and a watch, which measures the
 * current stretch of staying in one place. A stretch opens when a tank is ordered to move, grows
 * while it stays near its anchor, and on closing is added to the counts and compared with the
 * longest. finish() has to run before the totals are read, or stretches still open are missing
 * from them.
 */
#include "sim/BattleRecorder.h"

#include <algorithm>

#include "arena/BattleLayer.h"
#include "arena/UserManager.h"
#include "sim/SimPilot.h"
#include "world/TileMap.h"

namespace {

// A tank this close to a stop of the step counts as touching it.
constexpr float kContactSlack = 2.0f;

}  // namespace

const char* BattleRecorder::causeName(EStuckCause cause) {
    switch (cause) {
        case STUCK_TERRAIN:
            return "stopped by terrain";
        case STUCK_TANK:
            return "stopped by a tank";
        case STUCK_EDGE:
            return "stopped at the edge";
        case STUCK_TO_AND_FRO:
            return "moving to and fro";
        default:
            return "wandering without a route";
    }
}

void BattleRecorder::sample(const BattleLayer& layer) {
    // Every seat is first taken as eliminated, and those still in the registry clear the mark
    // below. The others keep the kills, deaths and shots of their last sample.
    for (ParticipantResult& seat : _seats) {
        seat.eliminated = true;
        seat.rank = 0;
    }
    for (User* user : UserManager::getInstance()->getUsers()) {
        const auto* pilot = dynamic_cast<const SimPilot*>(user);
        ParticipantResult& seat = seatOf(user->getUID());
        seat.name = user->getName();
        seat.eliminated = false;
        seat.kills = user->getKills();
        seat.deaths = user->getDeaths();
        seat.kd = user->calBattleKDA();
        seat.rank = user->getRank();
        if (pilot) {
            seat.player = pilot->isPlayerSeat();
            for (int type = 0; type < kBulletTypeCount; ++type) {
                seat.shots[static_cast<size_t>(type)] =
                    pilot->getShots(static_cast<EBulletType>(type));
            }
        }
        Watch& watch = _watches[user->getUID()];
        const auto* tank = dynamic_cast<const Tank*>(user->getMovingObject());
        if (!tank || !tank->getIsValid()) {
            // A tank that is gone ends the stretch, so that one stay never spans a death and the
            // next tank.
            close(watch);
            continue;
        }
        noteLevel(user->getUID(), tank->getObjLevel());
        noteLife(*tank, layer);
        // Standing still without an order to move isn't being stuck, so it ends the stretch too.
        if (!pilot || !pilot->wasMoveOrdered()) {
            close(watch);
            continue;
        }
        watchTank(watch, user->getName(), *pilot, *tank, layer);
    }
}

// The map holds indices, not pointers, because the vector may move its elements as it grows. For
// the same reason a returned reference holds only until another new uid is added.
ParticipantResult& BattleRecorder::seatOf(unsigned uid) {
    auto found = _seatIndex.find(uid);
    if (found != _seatIndex.end()) {
        return _seats[found->second];
    }
    _seatIndex[uid] = _seats.size();
    _seats.emplace_back();
    _seats.back().uid = uid;
    return _seats.back();
}

void BattleRecorder::watchTank(Watch& watch, const std::string& name, const SimPilot& pilot,
                               const Tank& tank, const BattleLayer& layer) {
    const engine::Vec2 position = tank.getPosition();
    // Measured from the start of the stretch, not from the last frame, so slow progress ends it
    // too. A tank going straight at 10 units a frame is counted at 0, 10, 20 and 30; at 40 the
    // stretch closes and a new one opens there.
    if (watch.open && position.distanceSquared(watch.anchor) > kStuckRadius * kStuckRadius) {
        close(watch);
    }
    if (!watch.open) {
        watch.open = true;
        watch.anchor = position;
        watch.name = name;
    }
    ++watch.frames;
    ++watch.causes[causeOf(pilot, tank, layer)];
    // Overwritten each frame, so a closed stretch shows the last ones.
    watch.goal = pilot.getBlackboard().goal;
    watch.waypoint = pilot.getBlackboard().waypoint;
}

BattleRecorder::EStuckCause BattleRecorder::causeOf(const SimPilot& pilot, const Tank& tank,
                                                    const BattleLayer& layer) {
    if (!pilot.hadRoute()) {
        return STUCK_NO_ROUTE;
    }
    const engine::Vec2 at = tank.getPosition();
    // The edge trims a tank's step without reporting it, so the move looks free there.
    const engine::Size size = layer.getTileMap()->getMapSize();
    const float margin = TileMap::kEdgeMargin + tank.getSpeed() / 30.0f;
    const bool atEdge = at.x <= margin || at.y <= margin || at.x >= size.width - margin ||
                        at.y >= size.height - margin;
    if (!pilot.wasRouteBlocked()) {
        return atEdge ? STUCK_EDGE : STUCK_TO_AND_FRO;
    }
    // Contact is checked before the edge, so a tank blocked by another one at the edge counts as
    // stopped by the tank. With radii of 20 each, the reach is 42. The tank itself is skipped, as
    // its distance of 0 would always match.
    for (const Tank* other : layer.getTanks()) {
        const float reach = tank.getCollisionR() + other->getCollisionR() + kContactSlack;
        if (other != &tank && other->getIsValid() &&
            other->getPosition().distanceSquared(at) <= reach * reach) {
            return STUCK_TANK;
        }
    }
    return atEdge ? STUCK_EDGE : STUCK_TERRAIN;
}

void BattleRecorder::noteLife(const Tank& tank, const BattleLayer& layer) {
    const engine::Vec2 at = tank.getPosition();
    const engine::Size size = layer.getTileMap()->getMapSize();
    const float band = TileMap::kEdgeMargin + kEdgeBand;
    ++_stays.liveFrames;
    if (at.x <= band || at.y <= band || at.x >= size.width - band || at.y >= size.height - band) {
        ++_stays.edgeFrames;
    }
}

// A stay of 650 frames adds one to both counts, as it passes 300 and 600; one of 400 adds only to
// the long stays. Closing a watch that isn't open counts nothing.
void BattleRecorder::close(Watch& watch) {
    if (watch.open) {
        _stays.longStays += watch.frames >= kLongStayFrames ? 1 : 0;
        _stays.stuckStays += watch.frames >= kStuckStayFrames ? 1 : 0;
    }
    // Strictly longer, so the earlier closed of two equal stretches stays.
    if (watch.open && watch.frames > _longest.frames) {
        _longest = stuckOf(watch);
    }
    watch = Watch();
}

BattleRecorder::Stuck BattleRecorder::stuckOf(const Watch& watch) {
    Stuck stuck;
    stuck.name = watch.name;
    stuck.frames = watch.frames;
    stuck.where = watch.anchor;
    // The cause seen in the most frames wins, and a tie goes to the first in the enum: counts of
    // 3, 7, 7, 0, 0 give index 1, STUCK_TANK.
    stuck.cause = static_cast<EStuckCause>(
        std::max_element(watch.causes, watch.causes + STUCK_CAUSES) - watch.causes);
    stuck.goal = watch.goal;
    stuck.waypoint = watch.waypoint;
    return stuck;
}

// Leaves the watches open, so it can be asked in mid-battle; with none open it returns a Stuck of
// 0 frames.
BattleRecorder::Stuck BattleRecorder::getLongestOpen() const {
    const Watch* longest = nullptr;
    for (const auto& [uid, watch] : _watches) {
        if (watch.open && (!longest || watch.frames > longest->frames)) {
            longest = &watch;
        }
    }
    return longest ? stuckOf(*longest) : Stuck();
}

// close() resets each watch, so a second call adds nothing.
void BattleRecorder::finish() {
    for (auto& [uid, watch] : _watches) {
        close(watch);
    }
}

void BattleRecorder::noteLevel(unsigned uid, int level) {
    ParticipantResult& seat = seatOf(uid);
    seat.highestLevel = std::max(seat.highestLevel, level);
}

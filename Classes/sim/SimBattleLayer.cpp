/*
 * Notes each kill whose victim still has a tank, then passes the booking on to BattleLayer with
 * the same arguments.
 */
#include "sim/SimBattleLayer.h"

#include "arena/UserManager.h"
#include "world/MovingObject.h"

SimBattleLayer* SimBattleLayer::create(BattleSceneDelegate* scene) {
    auto* layer = new SimBattleLayer(scene);
    return engine::autoreleased(layer, layer->init());
}

void SimBattleLayer::updateKDA(unsigned killerUid, unsigned victimUid) {
    // The victim's tank is still bound to its participant here; it is destroyed next.
    UserManager* users = UserManager::getInstance();
    const User* victim = users->getUserByUID(victimUid);
    const MovingObject* tank = victim ? victim->getMovingObject() : nullptr;
    if (tank) {
        _kills.push_back({killerUid, victimUid, tank->getPosition(), tank->getObjLevel(),
                          users->getUserByUID(killerUid) != nullptr});
    }
    // Called even when nothing was noted: a missing victim or tank costs the record, not the
    // booking.
    BattleLayer::updateKDA(killerUid, victimUid);
}

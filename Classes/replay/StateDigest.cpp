/*
 * Reduces a battle to one 64-bit hash by feeding the bytes of its values, in a fixed order, into a
 * running state. Each step builds on the one before, so the order of users and objects counts as
 * much as their values, and adding, dropping or moving a field here makes digests stored earlier
 * stop matching.
 */
#include "replay/StateDigest.h"

#include <cstdio>

#include "arena/BattleLayer.h"
#include "arena/UserManager.h"
#include "engine/base/Random.h"
#include "world/Bullet.h"
#include "world/BulletBoxObject.h"
#include "world/PickupObject.h"

namespace {

void addObject(StateDigest& digest, const MovingObject& object) {
    digest.add(object.getPosition().x);
    digest.add(object.getPosition().y);
    digest.add(object.getRotation());
    digest.add(object.getLife());
    digest.add(object.getObjLevel());
}

template <typename Objects>
void addAll(StateDigest& digest, const Objects& objects) {
    // The count goes in first, so that an object moving from one list to the next changes the
    // bytes hashed.
    digest.add(static_cast<int>(objects.size()));
    for (const MovingObject* object : objects) {
        addObject(digest, *object);
    }
}

}  // namespace

void StateDigest::add(const void* bytes, size_t size) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        _hash = (_hash ^ data[i]) * 1099511628211ull;
    }
}

void StateDigest::add(const std::string& text) {
    // Without the length, "ab" then "c" would hash the same bytes as "a" then "bc".
    add(static_cast<int>(text.size()));
    add(text.data(), text.size());
}

uint64_t StateDigest::of(const BattleLayer& layer, long frames) {
    StateDigest digest;
    digest.add(static_cast<int>(frames));
    for (const User* user : UserManager::getInstance()->getUsers()) {
        digest.add(user->getName());
        digest.add(user->getKills());
        digest.add(user->getDeaths());
        digest.add(user->getKDA());
        digest.add(user->getRank());
        digest.add(user->getCombo());
        digest.add(static_cast<int>(user->getCurBulletType()));
        for (int type = 0; type < kBulletTypeCount; ++type) {
            digest.add(user->getBulletCount(static_cast<EBulletType>(type)));
        }
        const MovingObject* tank = user->getMovingObject();
        // The flag tells a user without a tank from one with a tank, whose fields follow.
        digest.add(tank ? 1 : 0);
        if (tank) {
            addObject(digest, *tank);
        }
    }
    addAll(digest, layer.getTanks());
    addAll(digest, layer.getBullets());
    addAll(digest, layer.getPowerObjects());
    addAll(digest, layer.getMedikitObjects());
    addAll(digest, layer.getBulletBoxObjects());
    digest.add(engine::Random::generator().state());
    return digest.value();
}

std::string StateDigest::toHex(uint64_t digest) {
    // Sixteen digits and the terminator; 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

/*
 * Recycles ended bullets: keep takes in those that are invalid and off the map, and take readies
 * the first one nothing else references, or else creates a new one.
 */
#include "world/SpentBullets.h"

#include <utility>

void SpentBullets::keep(Bullet* bullet) {
    if (bullet != nullptr && bullet->getParent() == nullptr && !bullet->getIsValid()) {
        _kept.emplace_back(bullet);
    }
}

Bullet* SpentBullets::take(WorldOwner* owner, int level, EBulletType type) {
    for (size_t i = 0; i < _kept.size(); ++i) {
        Bullet* bullet = _kept[i].get();
        if (bullet->getReferenceCount() != 1) {
            continue;
        }
        // Handed on as create hands a bullet on: held by the autorelease pool alone.
        bullet->retain();
        bullet->autorelease();
        // The last entry fills the gap, so nothing shifts.
        _kept[i] = std::move(_kept.back());
        _kept.pop_back();
        return bullet->initAgain(level, type) ? bullet : nullptr;
    }
    return Bullet::create(owner, level, type);
}

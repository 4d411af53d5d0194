/*
 * Keeps animations by name in one table for the whole process, created on first use and never
 * deleted, so it outlasts the static objects. Adding a null animation changes nothing, even when
 * the name is taken.
 */
#include "engine/2d/AnimationCache.h"

#include "engine/2d/Animation.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

AnimationCache::~AnimationCache() = default;

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation != nullptr) {
        _animations.set(name, animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    return _animations.get(name);
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.remove(name);
}

void AnimationCache::removeAllAnimations() {
    _animations.clear();
}

}  // namespace engine

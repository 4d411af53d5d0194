/*
 * Keeps animations alive under names for the whole program. The map holds one reference for each
 * entry, taken when an animation is added and given back when it is replaced or removed.
 */
#include "engine/2d/AnimationCache.h"

#include "engine/2d/Animation.h"

namespace engine {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

AnimationCache::~AnimationCache() {
    removeAllAnimations();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation == nullptr) {
        return;
    }
    // Retaining comes before the old entry is released: if the same animation is added again under
    // its name, releasing first could destroy it.
    animation->retain();
    auto [it, inserted] = _animations.emplace(name, animation);
    if (!inserted) {
        it->second->release();
        it->second = animation;
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    // The caller gets no reference of its own and must retain the animation to keep it past its
    // removal.
    return it == _animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        it->second->release();
        _animations.erase(it);
    }
}

void AnimationCache::removeAllAnimations() {
    for (auto& entry : _animations) {
        entry.second->release();
    }
    _animations.clear();
}

}  // namespace engine

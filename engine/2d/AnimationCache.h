#pragma once

#include <string>

#include "engine/base/NamedCache.h"

namespace engine {

class Animation;

// Animations built once and shared by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    ~AnimationCache();
    AnimationCache(const AnimationCache&) = delete;
    AnimationCache& operator=(const AnimationCache&) = delete;

    // Replaces any animation of the same name.
    void addAnimation(Animation* animation, const std::string& name);
    // Null when none has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    NamedCache<Animation> _animations;
};

}  // namespace engine

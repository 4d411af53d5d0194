#pragma once

#include <cstddef>

#include "engine/base/Retained.h"
#include "engine/scene/Action.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation on a sprite: frame k of each pass shows from k delays after the pass
// began. The last frame stays at the end unless the animation restores the original picture.
class Animate : public ActionInterval {
public:
    // Null for no animation or one without frames.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation.get(); }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    Animate() = default;
    void show(size_t frameIndex);

    Retained<Animation> _animation;
    Retained<SpriteFrame> _originalFrame;
    size_t _shown = 0;
    bool _started = false;
};

}  // namespace engine

/*
 * Turns an action's progress into a frame number and puts that frame on the target sprite.
 * Starting keeps the sprite's own picture if the animation asks for it, updates go through show(),
 * which skips a frame already on the sprite, and stopping gives the kept picture back.
 */
#include "engine/2d/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/base/Log.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr || animation->getFrames().empty()) {
        log("Animate: an animation without frames cannot play");
        return nullptr;
    }
    auto* animate = new Animate();
    animate->_animation.reset(animation);
    animate->initWithDuration(animation->getDuration());
    return autoreleased(animate, true);
}

Animate::~Animate() = default;

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite == nullptr) {
        log("Animate: the target is not a sprite");
    }
    // Also clears a picture kept from an earlier run when this one has none to restore.
    _originalFrame.reset(sprite != nullptr && _animation->getRestoreOriginalFrame()
                             ? sprite->getSpriteFrame()
                             : nullptr);
    // Without this, a second run whose last shown frame was 0 would skip setting frame 0.
    _started = false;
    show(0);
}

void Animate::show(size_t frameIndex) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite == nullptr || (_started && frameIndex == _shown)) {
        return;
    }
    _started = true;
    _shown = frameIndex;
    sprite->setSpriteFrame(_animation->getFrames().at(frameIndex));
}

void Animate::update(float progress) {
    size_t count = _animation->getFrames().size();
    // Zero loops count as one, which keeps total - 1 from wrapping around.
    size_t total = count * std::max(1u, _animation->getLoops());
    // Progress times the frame count, with a little room so that k exact delays show frame k.
    auto step = static_cast<size_t>(std::floor(static_cast<double>(progress) * total + 1e-4));
    // With 4 frames and 2 loops, progress 0.625 gives step 5 and frame 1. At 1.0 the step would be
    // 8 and wrap to frame 0, so the last frame is named outright; the min does the same for a
    // progress that the added room lifts to 8.
    show(progress >= 1.0f ? count - 1 : std::min(step, total - 1) % count);
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite != nullptr && _originalFrame) {
        sprite->setSpriteFrame(_originalFrame.get());
    }
    ActionInterval::stop();
}

Animate* Animate::clone() const {
    return create(_animation->clone());
}

Animate* Animate::reverse() const {
    Vector<SpriteFrame*> frames;
    const Vector<SpriteFrame*>& forward = _animation->getFrames();
    // Counts from the size down to 1 because an unsigned index cannot pass below 0.
    for (size_t i = forward.size(); i > 0; --i) {
        frames.pushBack(forward.at(i - 1));
    }
    Animation* backwards = Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(),
                                                             _animation->getLoops());
    backwards->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(backwards);
}

}  // namespace engine

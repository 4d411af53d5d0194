/*
 * Builds film strips from sprite frames, given directly or looked up by name in the shared frame
 * cache, and works out how long they play. New objects, clones included, go through create() and
 * come back autoreleased, so a caller who wants to keep one must retain it.
 */
#include "engine/2d/Animation.h"

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"

namespace engine {

Animation* Animation::create() {
    return autoreleased(new Animation(), true);
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    animation->_frames = frames;
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) {
        _frames.pushBack(frame);
    }
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("Animation: no sprite frame named %s", name.c_str());
        return;
    }
    addSpriteFrame(frame);
}

// Four frames of 0.1 s played twice last 0.8 s; with no frames or zero loops the result is 0.
float Animation::getDuration() const {
    return _delayPerUnit * static_cast<float>(_frames.size()) * static_cast<float>(_loops);
}

Animation* Animation::clone() const {
    Animation* copy = createWithSpriteFrames(_frames, _delayPerUnit, _loops);
    // The factory takes no restore flag, so it has to be carried over separately.
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace engine

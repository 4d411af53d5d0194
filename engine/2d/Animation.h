#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {

class SpriteFrame;

// A film strip: sprite frames shown one after another, each for the same time, some number
// of times over.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sprite sheet; unknown names are logged and skipped.
    void addSpriteFrameWithName(const std::string& name);
    const Vector<SpriteFrame*>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // One pass over the frames times the loops.
    float getDuration() const;
    // Whether the sprite gets its own picture back when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    Animation* clone() const;

private:
    Animation() = default;

    Vector<SpriteFrame*> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace engine

#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The small mark in the bottom-right corner of the visible area that says the sound is off.
// It is the director's notification node, drawn over whatever scene runs, and follows the
// sound switch and the visible area each time it is drawn.
class MutedMark : public engine::Node {
public:
    static constexpr const char* kPicture = "res/ui_sound_off.png";
    // Null when the picture cannot be had.
    static MutedMark* create();

    // Shown while the sound is off, in the corner of the visible area as it now stands.
    void refresh();
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

private:
    MutedMark() = default;
    bool initWithPicture();

    engine::Sprite* _picture = nullptr;
};

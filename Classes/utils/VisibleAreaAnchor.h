#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerCustom;
}

// A point of the visible area, given as a share of it ((0, 1) is the top-left corner, (0.5,
// 0.5) the middle), that moves with the area whenever the window changes size. What is placed
// on it keeps its distance from that point, so a HUD built on anchors stays on screen at any
// shape of window. Its parent is taken to span the design area unmoved (a scene or a layer).
class VisibleAreaAnchor : public engine::Node {
public:
    static VisibleAreaAnchor* create(const engine::Vec2& share);

    // Moves to the point as the visible area now stands.
    void place();
    const engine::Vec2& getShare() const { return _share; }

    void onEnter() override;

private:
    VisibleAreaAnchor() = default;
    bool initWithShare(const engine::Vec2& share);

    engine::Vec2 _share;
};

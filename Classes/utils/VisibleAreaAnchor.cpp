/*
 * A node that keeps itself at a fixed share of the visible area. place computes the position from
 * the director's current area, and it runs at creation, on each frame size event and on entering
 * the scene.
 */
#include "utils/VisibleAreaAnchor.h"

#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

VisibleAreaAnchor* VisibleAreaAnchor::create(const engine::Vec2& share) {
    auto* anchor = new VisibleAreaAnchor();
    return engine::autoreleased(anchor, anchor->initWithShare(share));
}

bool VisibleAreaAnchor::initWithShare(const engine::Vec2& share) {
    if (!Node::init()) {
        return false;
    }
    _share = share;
    place();
    auto* resized = engine::EventListenerCustom::create(engine::Director::EVENT_FRAME_SIZE_CHANGED,
                                                        [this](engine::EventCustom*) { place(); });
    _eventDispatcher->addEventListenerWithSceneGraphPriority(resized, this);
    return true;
}

void VisibleAreaAnchor::place() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    // With the origin at (0, 100), an area of 800 × 600 and a share of (0.5, 1), the node goes to
    // (400, 700).
    setPosition(director->getVisibleOrigin() +
                engine::Vec2(visible.width * _share.x, visible.height * _share.y));
}

void VisibleAreaAnchor::onEnter() {
    Node::onEnter();
    // The window may have changed while the node was off screen.
    place();
}

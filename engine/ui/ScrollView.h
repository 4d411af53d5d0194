#pragma once

#include "engine/ui/Layout.h"

namespace engine {

class LayerColor;

namespace ui {

// A window onto a larger inner container that the player drags. Children added to the view
// go into the container. Dragging past an end stretches with resistance and springs back when
// bouncing is on; a flick keeps going and slows down. A touch that begins on a child widget
// stays the child's until it turns into a drag, then the view takes it over.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    Layout* getInnerContainer() const { return _inner; }
    // Never smaller than the view on either axis.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Kept within the scrolling range.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    void setContentSize(const Size& size) override;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();

    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
    bool isInertiaScrollEnabled() const { return _inertia; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    // With auto-hide off the bar is always shown.
    void setScrollBarAutoHideEnabled(bool enabled);
    // Off, the bar runs just inside the view's bottom edge (horizontal) or right edge
    // (vertical), over the content; on, just beyond that edge, where it covers none of the
    // content and is drawn whether or not the view clips.
    void setScrollBarOutside(bool outside);
    bool isScrollBarOutside() const { return _scrollBarOutside; }
    void setClippingEnabled(bool enabled) { _clipping = enabled; }
    bool isClippingEnabled() const override { return _clipping; }
    // True while a finger drags the content or it still moves after one.
    bool isScrolling() const { return _dragging || _coasting; }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void update(float dt) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    // Clips what it draws to its own box when clipping is on.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The lowest and highest positions of the inner container.
    Vec2 minimumPosition() const;
    Vec2 maximumPosition() const;
    virtual void onInnerContainerChanged() {}

private:
    void beginDrag(const Vec2& worldPoint);
    void dragTo(const Vec2& worldPoint);
    void endDrag();
    Vec2 clampToRange(const Vec2& position) const;
    Vec2 allowedDelta(const Vec2& delta) const;
    void updateScrollBar();

    Layout* _inner = nullptr;
    LayerColor* _scrollBar = nullptr;
    Direction _direction = Direction::VERTICAL;
    bool _bounce = false;
    bool _inertia = true;
    bool _clipping = true;
    bool _scrollBarEnabled = true;
    bool _scrollBarAutoHide = true;
    bool _scrollBarOutside = false;
    bool _dragging = false;
    bool _coasting = false;
    Widget* _candidate = nullptr;  // the child whose touch may turn into a drag
    Vec2 _touchStart;
    Vec2 _lastTouch;
    Vec2 _movedThisFrame;
    Vec2 _velocity;
    float _idleTime = 0.0f;
};

}  // namespace ui
}  // namespace engine

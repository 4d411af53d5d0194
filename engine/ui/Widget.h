#pragma once

#include <functional>

#include "engine/base/HeldCallback.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

// The base of every touchable control. A widget takes a touch that begins on it while it is
// enabled, touch-enabled and shown; it stays pressed while the finger is over it and clicks
// when the finger leaves the screen over it. A scroll view around it may take the touch over
// once it turns into a drag.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    ~Widget() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright shows its disabled look while still taking touches.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    bool isHighlighted() const { return _highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    // Either may be replaced from inside its own call.
    void addTouchEventListener(TouchCallback callback) { _touchCallback.set(std::move(callback)); }
    void addClickEventListener(ClickCallback callback) { _clickCallback.set(std::move(callback)); }

    // True when the world point lies on the widget's content box.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // True when no clipping ancestor hides the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return _touchBegan; }
    const Vec2& getTouchMovePosition() const { return _touchMoved; }
    const Vec2& getTouchEndPosition() const { return _touchEnded; }

    // Ends a press without a click, as when a scroll view takes the touch over.
    void cancelPress();

    // Called by a child widget with each step of its touch; scroll views act on it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A clipping widget hides what lies outside its box; scroll views clip.
    virtual bool isClippingEnabled() const { return false; }

protected:
    Widget();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // The look: normal, pressed or disabled, re-chosen when any of the states changes.
    enum class Look { NORMAL, PRESSED, DISABLED };
    virtual void onLookChanged(Look look) { (void)look; }
    Look currentLook() const;

    // Whether this widget and every ancestor are shown.
    bool isShownOnScreen() const;
    void setHighlighted(bool highlighted);

private:
    void notify(TouchEventType type);
    void propagate(TouchEventType type, Touch* touch);

    Retained<EventListenerTouchOneByOne> _listener;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _swallowTouches = true;
    bool _tracking = false;  // this widget holds the touch
    bool _pressing = false;  // ... and a release over it would still click
    HeldCallback<void(Ref*, TouchEventType)> _touchCallback;
    HeldCallback<void(Ref*)> _clickCallback;
    Vec2 _touchBegan;
    Vec2 _touchMoved;
    Vec2 _touchEnded;
};

}  // namespace ui
}  // namespace engine

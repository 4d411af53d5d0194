/*
 * Turns raw touches into a pressed look, touch callbacks and clicks. Two flags carry a gesture:
 * _tracking lasts from the accepted touch to its end, while _pressing may end sooner, when the
 * press is cancelled or the widget disabled. Each step of a tracked touch goes first to the
 * nearest widget ancestor, which may cancel the press, and only then to this widget's own
 * callback. The highlight follows the finger during a press and decides at release between a click
 * and a cancel.
 */
#include "engine/ui/Widget.h"

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {
namespace ui {

Widget* Widget::create() {
    auto* widget = new Widget();
    return autoreleased(widget, widget->init());
}

Widget::Widget() = default;

Widget::~Widget() {
    // The listener's callbacks capture this widget, so it must not stay registered after the
    // widget is gone.
    if (_listener) {
        _eventDispatcher->removeEventListener(_listener.get());
    }
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    // Enabling twice would otherwise replace _listener and leave the first one registered.
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    if (enabled) {
        _listener.reset(EventListenerTouchOneByOne::create());
        _listener->setSwallowTouches(_swallowTouches);
        _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _eventDispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    } else {
        _eventDispatcher->removeEventListener(_listener.get());
        _listener.reset();
        // With the listener gone, no end or cancel will arrive to clear these. The touch callback
        // gets no CANCELED here, unlike in cancelPress.
        _tracking = false;
        _pressing = false;
        setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_listener) {
        _listener->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        // The press is dropped but _tracking stays, so ancestors still see the rest of the gesture
        // while its release no longer clicks.
        _pressing = false;
        _highlighted = false;
    }
    onLookChanged(currentLook());
}

void Widget::setBright(bool bright) {
    _bright = bright;
    onLookChanged(currentLook());
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted != _highlighted) {
        _highlighted = highlighted;
        onLookChanged(currentLook());
    }
}

Widget::Look Widget::currentLook() const {
    // The disabled look wins over the pressed one, so a widget that is not bright looks the same
    // while held, though it can still click.
    if (!_enabled || !_bright) {
        return Look::DISABLED;
    }
    return _highlighted ? Look::PRESSED : Look::NORMAL;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // Edges count as inside: in a box 100 wide, both x = 0 and x = 100 hit.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent, so the widget's own clipping plays no part. Ancestors that are not
    // widgets are passed over.
    for (Node* p = getParent(); p != nullptr; p = p->getParent()) {
        auto* clipper = dynamic_cast<Widget*>(p);
        if (clipper != nullptr && clipper->isClippingEnabled() && !clipper->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

bool Widget::isShownOnScreen() const {
    for (const Node* n = this; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Stored before the tests, so the began position also changes for a touch that is then
    // refused.
    _touchBegan = touch->getLocation();
    if (!_enabled || !isShownOnScreen() || !hitTest(_touchBegan) ||
        !isClippingParentContainsPoint(_touchBegan)) {
        return false;
    }
    _tracking = true;
    _pressing = true;
    setHighlighted(true);
    propagate(TouchEventType::BEGAN, touch);
    notify(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!_tracking) {
        return;
    }
    _touchMoved = touch->getLocation();
    // A scroll view around this widget sees the whole gesture, and may take it over.
    propagate(TouchEventType::MOVED, touch);
    // Checked after propagate because an ancestor may have called cancelPress during it. Sliding
    // off only drops the highlight; sliding back restores it, and a release there still clicks.
    if (_pressing) {
        setHighlighted(hitTest(_touchMoved));
        notify(TouchEventType::MOVED);
    }
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!_tracking) {
        return;
    }
    _tracking = false;
    _touchEnded = touch->getLocation();
    // Goes out even when the press was cancelled earlier, so an ancestor that took the gesture
    // over learns of its end.
    propagate(TouchEventType::ENDED, touch);
    if (!_pressing) {
        return;
    }
    _pressing = false;
    // Taken before the highlight is cleared. It reflects the last move or the touch's start; the
    // release point is not tested again.
    bool inside = _highlighted;
    setHighlighted(false);
    // The callbacks may remove this widget; keep it alive until they are done.
    const Retained<Widget> alive(this);
    if (inside) {
        notify(TouchEventType::ENDED);
        _clickCallback(this);
    } else {
        notify(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!_tracking) {
        return;
    }
    _tracking = false;
    propagate(TouchEventType::CANCELED, touch);
    // Does nothing if an ancestor has already cancelled the press, so CANCELED is reported once.
    cancelPress();
}

void Widget::cancelPress() {
    if (!_pressing) {
        return;
    }
    // Cleared before the callback, so a nested call returns at once. _tracking is left alone,
    // which lets later moves still reach the ancestor that took over.
    _pressing = false;
    setHighlighted(false);
    const Retained<Widget> alive(this);
    notify(TouchEventType::CANCELED);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (auto* parent = dynamic_cast<Widget*>(getParent())) {
        // The sender stays the widget that was touched, however far up the step travels. An
        // override that does not call this version ends the climb.
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    for (Node* p = getParent(); p != nullptr; p = p->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(p)) {
            widget->interceptTouchEvent(type, this, touch);
            // Stops at the nearest widget; passing the step further up is left to that widget's
            // interceptTouchEvent.
            return;
        }
    }
}

void Widget::notify(TouchEventType type) {
    if (_touchCallback) {
        // The callback may remove this widget, which must outlive the call.
        const Retained<Widget> alive(this);
        _touchCallback(this, type);
    }
}

}  // namespace ui
}  // namespace engine

/*
 * Scrolls an inner container that holds the children, under a clip the size of the view. Touches
 * on the view drag at once, while touches on a child reach it through interception and become a
 * drag only after enough travel. Both routes share the same drag steps, which move the container
 * and gather its movement. Each frame turns that movement into a velocity, and after release the
 * velocity carries the content on until it rests within its range. Container positions run from a
 * negative minimum, showing the top or right end, up to zero, showing the bottom or left.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace ui {

namespace {

// How far a finger must travel on a child before the view takes the touch over.
constexpr float kDragThreshold = 24.0f;
// Past an end the content follows the finger at this fraction of its movement.
constexpr float kOverscrollResistance = 0.4f;
// A flick slows to this fraction of its speed each second.
constexpr float kCoastDecayPerSecond = 0.02f;
// In units per second: a coast slower than this ends once the content lies within its range.
constexpr float kStopSpeed = 20.0f;
// A stretched end closes this fraction of its gap each second, in the limit.
constexpr float kSpringRate = 12.0f;
constexpr float kScrollBarWidth = 10.0f;
constexpr float kScrollBarIdleHide = 0.6f;

}  // namespace

ScrollView* ScrollView::create() {
    auto* view = new ScrollView();
    return autoreleased(view, view->init());
}

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    _inner = Layout::create();
    // The base method is named because this class's own addChild() would put the container inside
    // itself.
    Node::addChild(_inner, 0);
    _scrollBar = LayerColor::create(Color4B(60, 60, 60, 160), kScrollBarWidth, kScrollBarWidth);
    Node::addChild(_scrollBar, 1);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollView::addChild(Node* child) {
    _inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    _inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    _inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The container is null until init() makes it, so a size set before then goes to the base
    // alone.
    if (_inner != nullptr) {
        setInnerContainerSize(_inner->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // A copy, since a reference to the container's size would already show the new one when the
    // heights are compared.
    Size old = _inner->getContentSize();
    _inner->setContentSize(
        Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // Keep the top edge where it was: lists grow downwards from the top.
    Vec2 position = _inner->getPosition();
    // In a view 200 high, content growing from 300 to 500 while at its top moves from -100 to
    // -300, which is again the top.
    position.y -= _inner->getContentSize().height - old.height;
    _inner->setPosition(clampToRange(position));
    onInnerContainerChanged();
    updateScrollBar();
}

const Size& ScrollView::getInnerContainerSize() const {
    return _inner->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    _inner->setPosition(clampToRange(position));
    updateScrollBar();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return _inner->getPosition();
}

// A view 200 high over content 500 high gives -300. Content that fits gives 0, so the minimum
// never exceeds the maximum, as std::clamp requires.
Vec2 ScrollView::minimumPosition() const {
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width),
                std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::maximumPosition() const {
    return Vec2(0, 0);
}

Vec2 ScrollView::clampToRange(const Vec2& position) const {
    Vec2 low = minimumPosition();
    Vec2 high = maximumPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

void ScrollView::jumpToTop() {
    // Heights count upwards, so the lowest position is the one that brings the content's top edge
    // into view.
    setInnerContainerPosition(Vec2(_inner->getPositionX(), minimumPosition().y));
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition(Vec2(_inner->getPositionX(), 0));
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition(Vec2(0, _inner->getPositionY()));
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition(Vec2(minimumPosition().x, _inner->getPositionY()));
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    _scrollBarEnabled = enabled;
    updateScrollBar();
}

void ScrollView::setScrollBarOutside(bool outside) {
    _scrollBarOutside = outside;
    updateScrollBar();
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled) {
    _scrollBarAutoHide = enabled;
    updateScrollBar();
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_clipping || !isVisible()) {
        Layout::visit(renderer, parentTransform);
        return;
    }
    const Size& size = getContentSize();
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    // A bar outside the view lies beyond the clip: it is drawn after it, over the view.
    const bool barOutside = _scrollBarOutside && _scrollBar->isVisible();
    if (barOutside) {
        _scrollBar->setVisible(false);
    }
    renderer->pushScissor(transform.apply(Rect(0, 0, size.width, size.height)));
    Layout::visit(renderer, parentTransform);
    renderer->popScissor();
    if (barOutside) {
        // Shown again before its own visit, which also leaves its visibility as it was for the
        // next frame.
        _scrollBar->setVisible(true);
        _scrollBar->visit(renderer, transform);
    }
}

// --- touches -----------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    // A touch on the view itself: no child of an earlier gesture may still be waiting.
    _candidate = nullptr;
    beginDrag(touch->getLocation());
    // No threshold applies here, as there is no child whose press could be meant instead.
    _dragging = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    if (_dragging) {
        dragTo(touch->getLocation());
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    endDrag();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    endDrag();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    Vec2 point = touch->getLocation();
    switch (type) {
        case TouchEventType::BEGAN:
            _candidate = sender;
            beginDrag(point);
            break;
        case TouchEventType::MOVED: {
            if (!_dragging && _candidate != nullptr) {
                // Only travel in a scrolling direction counts, so a sideways move on a child of a
                // vertical view leaves the touch with the child.
                Vec2 travelled = allowedDelta(point - _touchStart);
                if (travelled.length() > kDragThreshold) {
                    _dragging = true;
                    // The drag starts from the present point, so the content does not jump by the
                    // distance used up in reaching the threshold.
                    _lastTouch = point;
                    _candidate->cancelPress();
                    _candidate = nullptr;
                }
            }
            if (_dragging) {
                dragTo(point);
            }
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            _candidate = nullptr;
            endDrag();
            break;
    }
}

// Stops a running coast and clears its speed, so an old flick adds nothing to the next one.
void ScrollView::beginDrag(const Vec2& worldPoint) {
    _touchStart = worldPoint;
    _lastTouch = worldPoint;
    _coasting = false;
    _velocity = Vec2();
    _movedThisFrame = Vec2();
}

Vec2 ScrollView::allowedDelta(const Vec2& delta) const {
    switch (_direction) {
        case Direction::VERTICAL:
            return Vec2(0, delta.y);
        case Direction::HORIZONTAL:
            return Vec2(delta.x, 0);
        case Direction::BOTH:
            return delta;
        case Direction::NONE:
            break;
    }
    return Vec2();
}

void ScrollView::dragTo(const Vec2& worldPoint) {
    // Finger movement in this view's own units, whatever scale its parents have.
    Vec2 delta = allowedDelta(convertToNodeSpace(worldPoint) - convertToNodeSpace(_lastTouch));
    _lastTouch = worldPoint;
    Vec2 position = _inner->getPosition();
    Vec2 low = minimumPosition();
    Vec2 high = maximumPosition();
    // Pointers into delta let one loop correct both axes in place.
    float* axes[2] = {&delta.x, &delta.y};
    float lows[2] = {low.x, low.y}, highs[2] = {high.x, high.y}, now[2] = {position.x, position.y};
    for (int i = 0; i < 2; ++i) {
        float next = now[i] + *axes[i];
        bool beyond = next < lows[i] || next > highs[i];
        // At an end, a further movement of 10 becomes 0 without bouncing and 4 with it.
        if (beyond && !_bounce) {
            *axes[i] = std::clamp(next, lows[i], highs[i]) - now[i];
        } else if (beyond) {
            *axes[i] *= kOverscrollResistance;
        }
    }
    _inner->setPosition(position + delta);
    // Added up because several moves may arrive between two updates; update() divides the sum by
    // the frame time.
    _movedThisFrame += delta;
    _idleTime = 0.0f;
    updateScrollBar();
}

void ScrollView::endDrag() {
    // A tap on a child that never became a drag ends here and starts no coast.
    if (!_dragging) {
        return;
    }
    _dragging = false;
    // Coasting begins even without inertia: at zero speed it still lets the spring pull stretched
    // content back.
    _coasting = true;
    if (!_inertia) {
        _velocity = Vec2();
    }
}

// --- motion after the finger ---------------------------------------------------------------

void ScrollView::update(float dt) {
    // The step is a divisor below, so zero must not get through.
    if (dt <= 0.0f) {
        return;
    }
    if (_dragging) {
        // A running average of the finger's speed, for the flick that may follow.
        Vec2 speed = _movedThisFrame / dt;
        // A finger held still halves the speed each frame, 400 to 200 to 100, so a pause before
        // release leaves little or no flick.
        _velocity = _velocity * 0.5f + speed * 0.5f;
        _movedThisFrame = Vec2();
        return;
    }
    _idleTime += dt;
    if (_coasting) {
        Vec2 position = _inner->getPosition() + _velocity * dt;
        // The power makes the decay independent of the frame rate: 1000 falls to 20 after one
        // second, however many steps that second is cut into.
        _velocity *= std::pow(kCoastDecayPerSecond, dt);
        Vec2 target = clampToRange(position);
        // Past an end the flick stops; with bouncing a spring pulls the content back.
        if (target.x != position.x) {
            _velocity.x = 0;
        }
        if (target.y != position.y) {
            _velocity.y = 0;
        }
        Vec2 gap = target - position;
        if (_bounce && (std::fabs(gap.x) >= 0.5f || std::fabs(gap.y) >= 0.5f)) {
            // A step of 1/60 s closes a fifth of the gap, 10 of 50. The limit of 1 keeps a long
            // step from overshooting the end.
            position += gap * std::min(1.0f, kSpringRate * dt);
        } else {
            // Gaps under half a unit close exactly, which lets the equality test below succeed and
            // the coast end.
            position = target;
        }
        _inner->setPosition(position);
        if (_velocity.length() < kStopSpeed && clampToRange(position) == position) {
            _coasting = false;
            _velocity = Vec2();
        } else {
            // The idle time starts over while the content moves, so the bar's hiding delay counts
            // from when it stops.
            _idleTime = 0.0f;
        }
        updateScrollBar();
    } else if (_scrollBarAutoHide && _idleTime >= kScrollBarIdleHide) {
        _scrollBar->setVisible(false);
    }
}

void ScrollView::updateScrollBar() {
    if (_scrollBar == nullptr) {
        return;
    }
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    // A view that scrolls both ways gets the vertical bar only.
    bool vertical = _direction != Direction::HORIZONTAL;
    float viewLength = vertical ? view.height : view.width;
    float innerLength = vertical ? inner.height : inner.width;
    bool shown = _scrollBarEnabled && _direction != Direction::NONE && innerLength > viewLength &&
                 (!_scrollBarAutoHide || isScrolling());
    _scrollBar->setVisible(shown);
    if (!shown) {
        return;
    }
    // The bar is to the view as the view is to the content: 200 over 500 gives 80. Very long
    // content still leaves a bar three widths long.
    float barLength = std::max(kScrollBarWidth * 3, viewLength * viewLength / innerLength);
    // Above zero, since a bar is shown only for content longer than the view; the division below
    // relies on it.
    float range = innerLength - viewLength;
    // How far the view has travelled from the start of the content: the top, or the left.
    float travelled = vertical ? (_inner->getPositionY() - (view.height - inner.height))
                               : -_inner->getPositionX();
    // With that view and content at -150, travelled is 150 of 300, so the bar moves 60 of its free
    // 120. Stretching past an end leaves the bar at that end.
    float fraction = std::clamp(travelled / range, 0.0f, 1.0f);
    float along = (viewLength - barLength) * fraction;
    // The bar keeps this far from the edge it runs along, on either side of it.
    constexpr float kEdgeGap = 4.0f;
    // The vertical bar starts at the top and moves down, so its offset is subtracted from the
    // height. The horizontal one starts at the left, and outside means below the bottom edge.
    if (vertical) {
        _scrollBar->setContentSize(Size(kScrollBarWidth, barLength));
        _scrollBar->setPosition(
            _scrollBarOutside ? view.width + kEdgeGap : view.width - kScrollBarWidth - kEdgeGap,
            view.height - barLength - along);
    } else {
        _scrollBar->setContentSize(Size(barLength, kScrollBarWidth));
        _scrollBar->setPosition(along, _scrollBarOutside ? -kScrollBarWidth - kEdgeGap : kEdgeGap);
    }
}

}  // namespace ui
}  // namespace engine

/*
 * Implements the tree of nodes: who is whose child, where each one sits, how opacity and colour
 * pass down, and when timers, actions and listeners run. Adding, removing and reordering children
 * bumps a global revision that tells EventDispatcher to rebuild its delivery order. Removal only
 * empties a slot in the child list; tidyChildren closes the gaps before code that needs a dense
 * list, and sorting waits until the tree is next walked in draw order. Transforms are cached per
 * node and multiplied along the parents on request. Entering and leaving a running tree resumes
 * and pauses what the node has registered with the Director's scheduler, action manager and
 * dispatcher.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/base/Retained.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/ChildrenWalk.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Children added later draw above earlier ones of the same z; the counter is global so that
// reordering a child moves it to the top of its z.
unsigned long long nextOrderOfArrival() {
    static unsigned long long counter = 0;
    return ++counter;
}

// Handed out by reference so that the functions below can bump it. One counter serves all trees,
// so a change in a tree that is not running also makes the dispatcher rebuild its order.
unsigned long long& sceneGraphRevision() {
    static unsigned long long revision = 0;
    return revision;
}

bool isFinitePoint(const Vec2& point) {
    return isFiniteNumber(point.x) && isFiniteNumber(point.y);
}

}  // namespace

// The three registries are looked up once and used until the destructor, so they must outlive
// every node.
Node::Node()
    : _scheduler(Director::getInstance()->getScheduler()),
      _actionManager(Director::getInstance()->getActionManager()),
      _eventDispatcher(Director::getInstance()->getEventDispatcher()) {}

Node::~Node() {
    // Children outlive nothing: they lose their parent pointer before the list lets them go.
    for (Node* child : _children) {
        // A null here is a slot emptied by detachChild and not tidied since.
        if (child != nullptr) {
            child->_parent = nullptr;
        }
    }
    // The registries know the node by its address and do not keep it alive. The callback made in
    // scheduleUpdateWithPriority captures `this`, so an entry left behind would call into a
    // destroyed node.
    _actionManager->removeTarget(this);
    _scheduler->removeTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
    NotificationCenter::getInstance()->removeAllObservers(this);
}

Node* Node::create() {
    auto* node = new Node();
    // init is virtual, so it has to run after the constructor, when an override in a derived class
    // can be reached.
    return autoreleased(node, node->init());
}

bool Node::init() {
    return true;
}

// --- hierarchy ---------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z order the child already has, for instance one given by setLocalZOrder before it
    // had a parent. A null child gets 0 here and is refused by canAdopt.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (canAdopt(child)) {
        insertChild(child, localZOrder);
    }
}

bool Node::canAdopt(const Node* child) const {
    if (child == nullptr) {
        return refuse("Node::addChild", "no child given; create one first");
    }
    if (child->_parent != nullptr) {
        return refuse("Node::addChild",
                      "the child already has a parent; remove it from there first");
    }
    // A cycle in the parent links would make the upward walks in getScene and
    // getNodeToWorldTransform run forever.
    for (const Node* up = this; up != nullptr; up = up->_parent) {
        if (up == child) {
            return refuse("Node::addChild",
                          "a node cannot be a child of itself or of its own "
                          "descendants; pick another parent");
        }
    }
    if (dynamic_cast<const Scene*>(child) != nullptr && child->isRunning()) {
        return refuse("Node::addChild", "the scene is running; a running scene has no parent");
    }
    return true;
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (canAdopt(child)) {
        // Set after the check, so a refused child keeps its old tag, and before the insertion, so
        // an onEnter that runs there sees the new one.
        child->setTag(tag);
        insertChild(child, localZOrder);
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (canAdopt(child)) {
        child->setName(name);
        insertChild(child, localZOrder);
    }
}

unsigned long long Node::getSceneGraphRevision() {
    return sceneGraphRevision();
}

void Node::insertChild(Node* child, int localZOrder) {
    ++sceneGraphRevision();
    // Closed once they are half the list, so that a node whose children come and go unread
    // (headless, where nothing draws it) keeps a list as long as its children.
    if (_emptySlots * 2 > _children.size()) {
        // With 10 slots, 5 empty ones are left alone (10 > 10 is false) and 6 are closed (12 >
        // 10).
        tidyChildren();
    }
    // The size before the push is the child's slot: with 3 slots in use it gets index 3. This must
    // follow the tidying above, which can shrink the list.
    child->_indexInParent = _children.size();
    _children.pushBack(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    _childrenOrderDirty = true;
    // The child takes on what its new parent passes down; 255 and white are the neutral values
    // that leave its own opacity and colour as they are.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
    // Comes last, so the handlers find the child fully in place. A child joining a running parent
    // gets both calls at once.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    // Empty slots hold null and the loop reads every entry, so they are closed first. If several
    // children share the tag, the first in the current list order is returned.
    tidyChildren();
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    tidyChildren();
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Gives the node itself when it is a scene without a parent, and null when the top of the tree is
// not a scene.
Scene* Node::getScene() const {
    const Node* top = this;
    while (top->_parent != nullptr) {
        top = top->_parent;
    }
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

// The parent may hold the last reference, so the node can be gone when this returns; a caller that
// goes on using it must retain it first.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent != nullptr) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        return;  // what a look-up by tag or name that found nothing hands over
    }
    if (child->_parent != this) {
        refuse("Node::removeChild",
               "the node is not a child of this one; remove it from its "
               "own parent (removeFromParent)");
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // From the back, where closing the slot just left costs nothing.
    while (getChildrenCount() > 0) {
        // An exit handler may add or remove children, so the list is tidied and the count read
        // anew on every turn. Tidying also makes sure that the back is a child and not an empty
        // slot.
        tidyChildren();
        detachChild(_children.back(), cleanup);
    }
    tidyChildren();
}

// The exit handlers run while the child is still linked, then cleanup, and the link is cut last. A
// handler may itself remove the child through a nested call, which is why the parent is checked
// again before anything is undone.
void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit handlers even if the list held the last reference.
    const Retained<Node> alive(child);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // An exit handler may have taken the child away already.
    if (child->_parent != this) {
        return;
    }
    // Without cleanup the timers and actions stay registered. Those of a running child were paused
    // by onExit and go on when it next enters a running tree.
    if (cleanup) {
        child->cleanup();
    }
    child->_parent = nullptr;
    ++sceneGraphRevision();
    // Emptying the slot instead of closing it keeps the index of every sibling valid, so removing
    // one child does not shift the others.
    _children.clearAt(child->_indexInParent);
    // With no empty slots the old `_firstEmptySlot` is out of date and is replaced, not compared.
    // Removing slot 4 and then slot 2 gives 4, then min(4, 2) = 2.
    _firstEmptySlot =
        _emptySlots == 0 ? child->_indexInParent : std::min(_firstEmptySlot, child->_indexInParent);
    ++_emptySlots;
}

void Node::tidyChildren() const {
    if (_emptySlots == 0) {
        return;
    }
    _children.removeEmpty(_firstEmptySlot);
    // Children before the first gap keep their place. From A, empty, C, empty, E the list becomes
    // A, C, E: the loop starts at 1, gives C index 1 and E index 2, and leaves A at 0.
    for (size_t i = _firstEmptySlot; i < _children.size(); ++i) {
        _children.at(i)->_indexInParent = i;
    }
    _emptySlots = 0;
}

// A parent has to know of the change to sort again; without one the value is just stored for a
// later addChild.
void Node::setLocalZOrder(int z) {
    if (_parent != nullptr) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->_parent != this) {
        refuse("Node::reorderChild",
               "the node is not a child of this one; reorder it in its "
               "own parent (setLocalZOrder)");
        return;
    }
    child->_localZOrder = localZOrder;
    // A new arrival number is given even if z stays the same, so reordering to the current z
    // brings the child to the front of its equals. The sorting itself is left to sortAllChildren.
    child->_orderOfArrival = nextOrderOfArrival();
    _childrenOrderDirty = true;
    ++sceneGraphRevision();
}

void Node::sortAllChildren() {
    // Done even when the order is clean: the comparison below and the traversals that call this
    // read each entry without a null check.
    tidyChildren();
    if (!_childrenOrderDirty) {
        return;
    }
    // Arrival numbers are unique, so the order is total and needs no stable sort's buffer.
    _children.sort([](const Node* l, const Node* r) {
        if (l->_localZOrder != r->_localZOrder) {
            return l->_localZOrder < r->_localZOrder;
        }
        return l->_orderOfArrival < r->_orderOfArrival;
    });
    // detachChild finds a child's slot by this index, so a stale one after sorting would empty the
    // slot of a sibling.
    for (size_t i = 0; i < _children.size(); ++i) {
        _children.at(i)->_indexInParent = i;
    }
    _childrenOrderDirty = false;
}

// --- geometry ----------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Descendants need no mark, as each caches just the step to its own parent.
    _transformDirty = true;
}

void Node::setPosition(const Vec2& position) {
    // Not-a-number or infinity would spread through the matrix products to every descendant, so
    // bad input is refused and the old value kept. The other geometry setters follow the same
    // rule.
    if (!isFinitePoint(position)) {
        refuse("Node::setPosition", "(%g, %g) is no place; the node stays at (%g, %g)",
               static_cast<double>(position.x), static_cast<double>(position.y),
               static_cast<double>(_position.x), static_cast<double>(_position.y));
        return;
    }
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (!isFinitePoint(anchor)) {
        refuse("Node::setAnchorPoint", "(%g, %g) is no anchor; give fractions of the size",
               static_cast<double>(anchor.x), static_cast<double>(anchor.y));
        return;
    }
    _anchorPoint = anchor;
    markTransformDirty();
}

// An anchor of (0.5, 0.5) on a 200 x 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

void Node::setContentSize(const Size& size) {
    if (!isFiniteNumber(size.width) || !isFiniteNumber(size.height)) {
        refuse("Node::setContentSize", "%g x %g is no size; the node keeps %g x %g",
               static_cast<double>(size.width), static_cast<double>(size.height),
               static_cast<double>(_contentSize.width), static_cast<double>(_contentSize.height));
        return;
    }
    // The transform depends on the size through the anchor in points, so a new size moves the
    // content around a fixed position.
    _contentSize = size;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    if (!isFiniteNumber(degrees)) {
        refuse("Node::setRotation", "%g is no angle; the node keeps %g degrees",
               static_cast<double>(degrees), static_cast<double>(_rotation));
        return;
    }
    _rotation = degrees;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    if (!isFiniteNumber(scaleX) || !isFiniteNumber(scaleY)) {
        refuse("Node::setScale", "(%g, %g) is no scale; the node keeps (%g, %g)",
               static_cast<double>(scaleX), static_cast<double>(scaleY),
               static_cast<double>(_scaleX), static_cast<double>(_scaleY));
        return;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    setScale(scaleX, _scaleY);
}

void Node::setScaleY(float scaleY) {
    setScale(_scaleX, scaleY);
}

void Node::setVisible(bool visible) {
    _visible = visible;
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformDirty) {
        Vec2 anchor = getAnchorPointInPoints();
        // Read from right to left: the anchor moves to the origin, then the node is scaled,
        // rotated and placed. With size 100 x 50, anchor (0.5, 0.5), scale 2, no rotation and
        // position (300, 200), the corner (0, 0) goes to (-50, -25), then (-100, -50), then (200,
        // 150).
        _transform = AffineTransform::translation(_position.x, _position.y) *
                     AffineTransform::rotationClockwise(_rotation) *
                     AffineTransform::scaling(_scaleX, _scaleY) *
                     AffineTransform::translation(-anchor.x, -anchor.y);
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so its transform applies after those of the nodes
    // below it. The product is not cached; the cost grows with the depth of the node.
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Measured from the anchor instead of the node's corner: for a 100 x 50 node anchored at its
// middle, the node-space point (60, 30) becomes (10, 5).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// In the parent's space and from the node's own content size; children that reach beyond it are
// not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(
        Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height));
}

// --- colour and opacity ------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The value set here is kept apart from the displayed one, so a later change in the parent is
    // worked out from it without adding up rounding losses.
    _realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent != nullptr && _parent->_cascadeOpacity) {
        parentOpacity = _parent->_displayedOpacity;
    }
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // 255 is the neutral factor, and the product is computed as int, so it cannot overflow. An
    // opacity of 200 under a parent showing 128 gives 25600 / 255 = 100, rounded down.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    updateColor();
    cascadeOpacityToChildren();
}

void Node::cascadeOpacityToChildren() {
    tidyChildren();
    // With cascading off the children are still updated, with 255, which brings them back to their
    // own opacity when it has just been switched off. Each child passes its result on, so the
    // whole subtree is covered.
    uint8_t passed = _cascadeOpacity ? _displayedOpacity : 255;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(passed);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    cascadeOpacityToChildren();
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    Color3B parentColor = Color3B::white();
    if (_parent != nullptr && _parent->_cascadeColor) {
        parentColor = _parent->_displayedColor;
    }
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled on its own: a red of 200 under a parent showing 100 gives 20000 / 255
    // = 78. White leaves the node's colour unchanged.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    updateColor();
    cascadeColorToChildren();
}

void Node::cascadeColorToChildren() {
    tidyChildren();
    Color3B passed = _cascadeColor ? _displayedColor : Color3B::white();
    for (Node* child : _children) {
        child->updateDisplayedColor(passed);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    cascadeColorToChildren();
}

// --- life cycle --------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a node added to this one by a child's handler is entered
    // by insertChild as well.
    _running = true;
    // Starts what was registered while the node was not running; such timers, actions and
    // listeners were handed over paused.
    resume();
    const ChildrenWalk children(getChildren());
    for (Node* child : children) {
        // The handler of an earlier child may have removed this one or moved it elsewhere, and
        // then entering it is not this node's business. The other life cycle walks check for the
        // same reason.
        if (child->_parent == this) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    const ChildrenWalk children(getChildren());
    for (Node* child : children) {
        if (child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    const ChildrenWalk children(getChildren());
    for (Node* child : children) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a node added here by an exit handler is not entered
    // into a tree that is going away.
    _running = false;
    const ChildrenWalk children(getChildren());
    for (Node* child : children) {
        if (child->_parent == this) {
            child->onExit();
        }
    }
}

// Covers the whole subtree but not event listeners or notification observers, which the destructor
// takes away.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const ChildrenWalk children(getChildren());
    for (Node* child : children) {
        child->cleanup();
    }
}

// Affects this node alone. A subtree comes to rest on exit because onExit reaches each child,
// which pauses itself.
void Node::pause() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    _eventDispatcher->pauseEventListenersForTarget(this);
}

void Node::resume() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
    _eventDispatcher->resumeEventListenersForTarget(this);
}

// --- scheduling --------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The last argument hands the callback over paused while the node is not running; resume,
    // called from onEnter, sets it going. The node is also the target, the key by which
    // unscheduleUpdate and the destructor find the entry.
    _scheduler->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !_running);
}

void Node::unscheduleUpdate() {
    _scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

// The other schedule overloads and scheduleOnce all end here, so the rule that a node outside a
// running tree starts paused is kept in one place.
void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    _scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    _scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return _scheduler->isScheduled(key, this);
}

// --- actions -----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    // Handed over paused while the node is not running, so an action given before the node enters
    // waits for onEnter.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    _actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return _actionManager->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

// --- traversal and drawing ---------------------------------------------------------------

void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    sortAllChildren();
    // One index serves both loops: children with z -1, 0 and 2 give the order -1, this node, 0, 2.
    // Hidden nodes are visited too, unlike in visit, so their listeners stay in the delivery
    // order. The visitor must not change the child lists, which are read in place.
    size_t i = 0;
    for (; i < _children.size() && _children.at(i)->_localZOrder < 0; ++i) {
        _children.at(i)->visitInDrawOrder(visitor);
    }
    visitor(this);
    for (; i < _children.size(); ++i) {
        _children.at(i)->visitInDrawOrder(visitor);
    }
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returning here leaves out the whole subtree, whatever the children's own visibility.
    if (!_visible) {
        return;
    }
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    // The first loop stops at the first child whose z is not negative, so it draws the right ones
    // behind this node only if the list is sorted.
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size() && _children.at(i)->_localZOrder < 0; ++i) {
        _children.at(i)->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < _children.size(); ++i) {
        _children.at(i)->visit(renderer, transform);
    }
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;

// A node of the scene graph: a place, an orientation and a size, with children drawn in
// z-order (stable among equal z). Coordinates are y up; rotation is clockwise degrees.
// A node runs its timers and actions only while it is part of the running scene.
//
// Its actions, timers, listeners and observers live in the four registries (the action
// manager, the scheduler, the event dispatcher, the notification centre), and one rule holds
// for all of them: a registry owns what was registered with it (the actions, callbacks and
// listeners) and never the node it is keyed by. The node keeps its registrations until it
// stops them, until it is removed with clean-up (actions and timers), or until it is
// destroyed, when it leaves all four. Removing a node costs what it takes away, however many
// others are registered: registries and child lists mark what leaves and sweep after they
// have been walked.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // Hierarchy.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const Vector<Node*>& getChildren() const {
        tidyChildren();
        return _children;
    }
    size_t getChildrenCount() const { return _children.size() - _emptySlots; }
    Node* getParent() const { return _parent; }
    // The scene this node belongs to, or null.
    Scene* getScene() const;

    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    // Puts the children in drawing order: by z, then by the order they were added or reordered.
    void sortAllChildren();
    // Grows whenever a child is added, removed or reordered anywhere, so that what depends on
    // the drawing order of the whole graph (touch delivery) knows when to look again.
    static unsigned long long getSceneGraphRevision();

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as one number only when both agree.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return _visible; }

    // Colour and opacity. The displayed values include what cascades from the parent.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _realOpacity; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Transforms. Node space has its origin at the bottom-left of the content box.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the content origin.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content box in the parent's space.
    Rect getBoundingBox() const;

    // Life cycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops this node's and its children's actions and timers.
    virtual void cleanup();

    // Scheduling; everything is keyed by this node and paused while it is not running.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void schedule(SchedulerCallback callback, const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Pauses or resumes this node's timers, actions and event listeners (not its children's).
    void pause();
    void resume();

    // Calls `visitor` for this node and its descendants in drawing order: children below zero
    // first, then the node, then the rest. The last node visited is drawn on top.
    void visitInDrawOrder(const std::function<void(Node*)>& visitor);

    // Drawing; a node without a picture draws nothing of its own.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);

protected:
    Node();

    // Called whenever the displayed colour or opacity changes.
    virtual void updateColor() {}
    void markTransformDirty();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;

private:
    // False, logged, for a child that cannot join this node.
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    // Closes the slots that removed children left, so the list is whole again.
    void tidyChildren() const;
    void cascadeOpacityToChildren();
    void cascadeColorToChildren();

    Node* _parent = nullptr;
    // A removed child leaves an empty slot behind, closed the next time the list is read, so
    // that removing one of many children costs O(1).
    mutable Vector<Node*> _children;
    mutable size_t _emptySlots = 0;
    mutable size_t _firstEmptySlot = 0;
    // Where this node sits in its parent's list.
    size_t _indexInParent = 0;
    int _localZOrder = 0;
    unsigned long long _orderOfArrival = 0;
    bool _childrenOrderDirty = false;

    int _tag = kInvalidTag;
    std::string _name;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _rotation = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    bool _visible = true;

    uint8_t _realOpacity = 255;
    uint8_t _displayedOpacity = 255;
    Color3B _realColor = Color3B::white();
    Color3B _displayedColor = Color3B::white();
    bool _cascadeOpacity = true;
    bool _cascadeColor = false;

    bool _running = false;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
};

}  // namespace engine

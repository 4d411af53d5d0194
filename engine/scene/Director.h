#pragma once

#include <memory>

#include "engine/base/Retained.h"
#include "engine/scene/ResolutionPolicy.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

// Runs one scene at a time and steps the frame: timers, then actions, then scene changes,
// then drawing, then the autorelease pool. Works without any window: drawing happens only
// while a GL view is installed, and nothing else in the frame depends on it.
class Director {
public:
    static Director* getInstance();

    // The custom event sent when the frame (the window's drawable) changes size: whatever is
    // laid out on the visible area lays itself out again.
    static constexpr const char* EVENT_FRAME_SIZE_CHANGED = "director_frame_size_changed";

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Makes `scene` the running scene at once; only when none runs yet.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the end of the current (or next) frame. Hand it a
    // transition scene to fade between the two.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    bool isSceneChangePending() const { return static_cast<bool>(_nextScene); }

    // One frame of `dt` seconds.
    void mainLoop(float dt);
    unsigned long long getTotalFrames() const { return _totalFrames; }

    // A node drawn over every scene after it, kept across scene changes (a mark the game shows
    // whatever scene runs); null for none. Retained until replaced or reset.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return _notificationNode.get(); }

    // The window being drawn into; null when headless. Installing a view takes its frame size.
    void setOpenGLView(View* view);
    View* getOpenGLView() const { return _openGLView.get(); }
    // The installed view's renderer, or null.
    Renderer* getRenderer() const;

    // The host's frame loop runs frames only while animating; the game stops it in the
    // background.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // While paused no timer or action advances; input is still delivered.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool shown) { _displayStats = shown; }
    bool isDisplayStats() const { return _displayStats; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    void setFrameSize(float width, float height);
    const DesignResolution& getDesignResolution() const { return _resolution; }
    // The design size.
    Size getWinSize() const { return _resolution.getDesignSize(); }
    Size getFrameSize() const { return _resolution.getFrameSize(); }
    Size getVisibleSize() const { return _resolution.getVisibleSize(); }
    Vec2 getVisibleOrigin() const { return _resolution.getVisibleOrigin(); }
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // Asks the host to stop the frame loop after this frame.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    // Ends the running scene, drops every timer, action, listener and the notification node,
    // drains the pool, lets the view go and puts the interval, design resolution, frame size
    // and content scale back: the Director is then as after start-up (a run calls it between
    // battles, tests between cases).
    void reset();

private:
    Director();
    // False, logged, for a scene that cannot be run or put in place of the running one.
    bool isRunnable(const char* where, Scene* scene) const;
    void switchToNextScene();
    void drawScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;

    Retained<Scene> _runningScene;
    Retained<Scene> _nextScene;
    Retained<Node> _notificationNode;
    unsigned long long _totalFrames = 0;
    bool _paused = false;
    bool _displayStats = false;
    bool _endRequested = false;
    bool _animating = true;
    Retained<View> _openGLView;
    static constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
    double _animationInterval = kDefaultAnimationInterval;
    ResolutionPolicy _policy = ResolutionPolicy::NO_BORDER;
    DesignResolution _resolution;
    float _contentScaleFactor = 1.0f;
};

}  // namespace engine

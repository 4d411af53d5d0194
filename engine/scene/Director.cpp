/*
 * Runs the game frame by frame and owns the scene being shown, the scheduler, the actions and the
 * event dispatcher. Each frame delivers notifications, advances timers and then actions, changes
 * the scene if one is waiting, draws, and last drains the autorelease pool. A replacement scene is
 * only stored when asked for and takes over at that fixed point in the frame, while the first
 * scene starts at once. Setters that take numbers refuse bad ones and keep the old value.
 */
#include "engine/scene/Director.h"

#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Guard.h"
#include "engine/event/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/View.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes still alive at exit unregister from its parts in their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()) {
    // The thread that creates the director counts as the main one, so the first call of
    // getInstance belongs there.
    NotificationCenter::getInstance()->setMainThread(std::this_thread::get_id());
}

bool Director::isRunnable(const char* where, Scene* scene) const {
    if (scene == nullptr) {
        return refuse(where, "no scene given; create one first");
    }
    if (scene->getParent() != nullptr) {
        return refuse(where, "the scene is a child of another node; a running scene has none");
    }
    if (scene == _runningScene.get()) {
        return refuse(where, "the scene is already running");
    }
    return true;
}

void Director::runWithScene(Scene* scene) {
    if (!isRunnable("Director::runWithScene", scene)) {
        return;
    }
    if (_runningScene) {
        refuse("Director::runWithScene", "a scene is running already; use replaceScene");
        return;
    }
    _nextScene.reset(scene);
    switchToNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (!isRunnable("Director::replaceScene", scene)) {
        return;
    }
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    // Only noted here, because the caller may be a timer or an action of the scene that is to go.
    // Of two calls before the change, the later one wins.
    _nextScene.reset(scene);
}

void Director::switchToNextScene() {
    // Taken out of the member first: an enter or exit handler that calls replaceScene then fills
    // `_nextScene` for a later change without disturbing this one.
    Retained<Scene> incoming = std::move(_nextScene);
    Scene* next = incoming.get();
    // Kept to the end of the change, past its exit handlers.
    const Retained<Scene> outgoing = _runningScene;
    Scene* previous = outgoing.get();
    auto* finishingTransition = dynamic_cast<TransitionFade*>(previous);
    // True when a fade ends in the scene it was leading to. That scene then gets only
    // onEnterTransitionDidFinish, while the fade gets onExit and cleanup.
    bool handOver = finishingTransition != nullptr && finishingTransition->getInScene() == next;
    bool nextIsTransition = dynamic_cast<TransitionFade*>(next) != nullptr;

    // Going from scene A straight to B, A gets all three calls here before B enters. Going from A
    // to a fade, A gets none of them here.
    if (previous != nullptr && !nextIsTransition) {
        // A transition exits the scene it replaces itself, half way through.
        if (!handOver) {
            previous->onExitTransitionDidStart();
        }
        previous->onExit();
        previous->cleanup();
    }
    // Set between the exit and the enter calls, so exit handlers still find the old scene running
    // and enter handlers the new one.
    _runningScene = std::move(incoming);
    if (!handOver) {
        next->onEnter();
    }
    next->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (!isFiniteNumber(dt) || dt < 0.0f) {
        // One bad frame would stop every interval timer for good, or hold them all back.
        refuse("Director::mainLoop", "frame time %g is no number of seconds; stepping 0 instead",
               static_cast<double>(dt));
        dt = 0.0f;
    }
    // Outside the pause test: a paused game still receives notifications, changes scenes and
    // draws; just its timers and actions stand still.
    NotificationCenter::getInstance()->deliverQueued();
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt);
    }
    // After both updates, so no timer or action pass is under way when the old scene goes, and
    // before drawing, so the new scene shows in this same frame.
    if (_nextScene) {
        switchToNextScene();
    }
    if (_openGLView) {
        drawScene();
    }
    ++_totalFrames;
    // Last, so that objects left to the pool during the frame outlive its updates and its drawing.
    AutoreleasePool::getInstance()->drain();
}

// Needs a view, which mainLoop checks before calling. The notification node is visited after the
// scene and on its own, so it stays through scene changes.
void Director::drawScene() {
    Renderer* renderer = _openGLView->getRenderer();
    RenderView view;
    view.area = Rect(getVisibleOrigin(), getVisibleSize());
    view.pixelWidth = static_cast<int>(getFrameSize().width);
    view.pixelHeight = static_cast<int>(getFrameSize().height);
    renderer->beginFrame(view, Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    if (_runningScene) {
        _runningScene->visit(renderer, AffineTransform::identity());
    }
    if (_notificationNode) {
        _notificationNode->visit(renderer, AffineTransform::identity());
    }
    renderer->endFrame();
}

void Director::setNotificationNode(Node* node) {
    _notificationNode.reset(node);
}

void Director::setOpenGLView(View* view) {
    _openGLView.reset(view);
    // Taking the view away keeps the last frame size.
    if (view != nullptr) {
        Size frame = view->getFrameSize();
        setFrameSize(frame.width, frame.height);
    }
}

Renderer* Director::getRenderer() const {
    return _openGLView ? _openGLView->getRenderer() : nullptr;
}

void Director::setAnimationInterval(double seconds) {
    // Written as a negated comparison because NaN fails every comparison and is refused this way
    // too.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        refuse("Director::setAnimationInterval",
               "%g is no frame interval; give the seconds between frames, e.g. 1.0 / 60", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::setContentScaleFactor(float factor) {
    if (!isFiniteNumber(factor) || factor <= 0.0f) {
        refuse("Director::setContentScaleFactor", "%g is no scale; give a number above 0",
               static_cast<double>(factor));
        return;
    }
    _contentScaleFactor = factor;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isFiniteNumber(width) || !isFiniteNumber(height) || width <= 0.0f || height <= 0.0f) {
        refuse("Director::setDesignResolutionSize",
               "%g x %g is no design size; give a width and height above 0",
               static_cast<double>(width), static_cast<double>(height));
        return;
    }
    // Kept beside the resolution because setFrameSize builds a new one and needs the policy again.
    _policy = policy;
    _resolution = DesignResolution(Size(width, height), _resolution.getFrameSize(), policy);
}

// Unlike the design size, a frame of 0 is accepted.
void Director::setFrameSize(float width, float height) {
    if (!isFiniteNumber(width) || !isFiniteNumber(height) || width < 0.0f || height < 0.0f) {
        refuse("Director::setFrameSize", "%g x %g is no frame size; give pixels, 0 or more",
               static_cast<double>(width), static_cast<double>(height));
        return;
    }
    Size before = _resolution.getFrameSize();
    _resolution = DesignResolution(_resolution.getDesignSize(), Size(width, height), _policy);
    // The new resolution is in place before listeners hear of it, and setting 800 x 600 twice in a
    // row sends the event at most once.
    if (before != _resolution.getFrameSize()) {
        _eventDispatcher->dispatchCustomEvent(EVENT_FRAME_SIZE_CHANGED);
    }
}

// Returns to the starting state, scene first. A waiting scene is dropped before anything else, so
// it never enters.
void Director::reset() {
    _nextScene.reset();
    if (_runningScene) {
        // Held only to the end of this block, so the director lets go of the scene while the
        // actions, timers and listeners its nodes may unregister from are still in place.
        const Retained<Scene> scene = std::move(_runningScene);
        scene->onExit();
        scene->cleanup();
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    setNotificationNode(nullptr);
    AutoreleasePool::getInstance()->drain();
    _paused = false;
    _endRequested = false;
    _animating = true;
    _totalFrames = 0;
    _displayStats = false;
    setOpenGLView(nullptr);
    _animationInterval = kDefaultAnimationInterval;
    _policy = ResolutionPolicy::NO_BORDER;
    // Assigned directly rather than through setFrameSize, so no size event is sent.
    _resolution = DesignResolution();
    _contentScaleFactor = 1.0f;
}

}  // namespace engine

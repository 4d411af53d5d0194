#include "engine/scene/Director.h"

#include "engine/base/AutoreleasePool.h"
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
    NotificationCenter::getInstance()->setMainThread(std::this_thread::get_id());
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr || _runningScene != nullptr) {
        return;
    }
    assignRetained(_nextScene, scene);
    switchToNextScene();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (_runningScene == nullptr) {
        runWithScene(scene);
        return;
    }
    assignRetained(_nextScene, scene);
}

void Director::switchToNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;
    Scene* previous = _runningScene;
    auto* finishingTransition = dynamic_cast<TransitionFade*>(previous);
    bool handOver = finishingTransition != nullptr && finishingTransition->getInScene() == next;
    bool nextIsTransition = dynamic_cast<TransitionFade*>(next) != nullptr;

    if (previous != nullptr && !nextIsTransition) {
        // A transition exits the scene it replaces itself, half way through.
        if (!handOver) {
            previous->onExitTransitionDidStart();
        }
        previous->onExit();
        previous->cleanup();
    }
    _runningScene = next;  // takes over the reference held for _nextScene
    if (!handOver) {
        next->onEnter();
    }
    next->onEnterTransitionDidFinish();
    if (previous != nullptr) {
        previous->release();
    }
}

void Director::mainLoop(float dt) {
    NotificationCenter::getInstance()->deliverQueued();
    if (!_paused) {
        _scheduler->update(dt);
        _actionManager->update(dt);
    }
    if (_nextScene != nullptr) {
        switchToNextScene();
    }
    if (_openGLView != nullptr) {
        drawScene();
    }
    ++_totalFrames;
    AutoreleasePool::getInstance()->drain();
}

void Director::drawScene() {
    Renderer* renderer = _openGLView->getRenderer();
    RenderView view;
    view.area = Rect(getVisibleOrigin(), getVisibleSize());
    view.pixelWidth = static_cast<int>(getFrameSize().width);
    view.pixelHeight = static_cast<int>(getFrameSize().height);
    renderer->beginFrame(view, Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    if (_runningScene != nullptr) {
        _runningScene->visit(renderer, AffineTransform::identity());
    }
    renderer->endFrame();
}

void Director::setOpenGLView(View* view) {
    assignRetained(_openGLView, view);
    if (view != nullptr) {
        Size frame = view->getFrameSize();
        setFrameSize(frame.width, frame.height);
    }
}

Renderer* Director::getRenderer() const {
    return _openGLView != nullptr ? _openGLView->getRenderer() : nullptr;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _policy = policy;
    _resolution = DesignResolution(Size(width, height), _resolution.getFrameSize(), policy);
}

void Director::setFrameSize(float width, float height) {
    Size before = _resolution.getFrameSize();
    _resolution = DesignResolution(_resolution.getDesignSize(), Size(width, height), _policy);
    if (before != _resolution.getFrameSize()) {
        _eventDispatcher->dispatchCustomEvent(EVENT_FRAME_SIZE_CHANGED);
    }
}

void Director::reset() {
    if (_nextScene != nullptr) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (_runningScene != nullptr) {
        Scene* scene = _runningScene;
        _runningScene = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    AutoreleasePool::getInstance()->drain();
    _paused = false;
    _endRequested = false;
    _animating = true;
    _totalFrames = 0;
}

}  // namespace engine

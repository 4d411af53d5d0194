/*
 * Fades through a colour layer whose opacity rises to full at half time and then falls again. Each
 * update adds to the elapsed time, swaps the two scenes once at the half-way point and gives the
 * new one to the Director at the end. Drawing follows the same flag as the swap, so the scene seen
 * under the layer is the one that has been entered.
 */
#include "engine/scene/TransitionFade.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    return autoreleased(transition, transition->initWithDuration(duration, scene, color));
}

TransitionFade::~TransitionFade() = default;

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (scene == nullptr || !Scene::init()) {
        return false;
    }
    _duration = std::max(duration, 0.0f);
    _inScene.reset(scene);
    Scene* running = Director::getInstance()->getRunningScene();
    _outScene.reset(running != nullptr ? running : Scene::create());
    if (_outScene.get() == _inScene.get()) {
        return false;
    }
    _overlay = LayerColor::create(Color4B(color, 0));
    addChild(_overlay);
    return true;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    _outScene->onExitTransitionDidStart();
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (_finished) {
        return;
    }
    _elapsed += dt;
    double half = _duration * 0.5;
    // One long step can pass both marks: the scenes still swap here before the fade finishes
    // below.
    if (!_inSceneShown && _elapsed + 1e-5 >= half) {
        swapScenes();
    }
    // With a duration of 1, alpha is 0.5 at 0.25 s (opacity 128), 1 at the half and 0.5 again at
    // 0.75 s. A zero duration skips the division and ends on the first update.
    double alpha =
        half > 0.0 ? (_inSceneShown ? 1.0 - (_elapsed - half) / half : _elapsed / half) : 0.0;
    _overlay->setOpacity(static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5));
    if (_elapsed + 1e-5 >= _duration) {
        // Set before the hand-over because onExit() reads it to leave the new scene running.
        _finished = true;
        Director::getInstance()->replaceScene(_inScene.get());
    }
}

void TransitionFade::swapScenes() {
    _inSceneShown = true;
    _outScene->onExit();
    _outScene->cleanup();
    _inScene->onEnter();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (_finished) {
        return;  // the Director hands the running new scene over
    }
    // Replaced by yet another scene before the end: whichever of the two is showing leaves.
    Scene* showing = (_inSceneShown ? _inScene : _outScene).get();
    showing->onExit();
    showing->cleanup();
    _finished = true;
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    (_inSceneShown ? _inScene : _outScene)->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

}  // namespace engine

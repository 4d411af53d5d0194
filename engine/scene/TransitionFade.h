#pragma once

#include "engine/base/Color.h"
#include "engine/base/Retained.h"
#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// Replaces the running scene by fading it to a colour over the first half of the duration and
// the new scene in from that colour over the second half. The old scene exits and the new one
// enters at the half-way point; the Director hands over to the new scene at the end. Input is
// not delivered while the fade runs.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene,
                                  const Color3B& color = Color3B::black());
    ~TransitionFade() override;

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

private:
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    void swapScenes();

    Retained<Scene> _inScene;
    Retained<Scene> _outScene;
    LayerColor* _overlay = nullptr;
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _inSceneShown = false;
    bool _finished = false;
};

}  // namespace engine

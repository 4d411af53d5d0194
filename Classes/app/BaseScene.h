#pragma once

#include "engine/event/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
}

// The base of the home and battle scenes. It hands key releases to a virtual handler, so
// that each scene says only what its keys do (the back key above all); every release is
// logged.
class BaseScene : public engine::Scene {
public:
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

protected:
    BaseScene() = default;
    // Registers the keyboard listener at the scene's place in the graph.
    void listenToKeyboard();
};

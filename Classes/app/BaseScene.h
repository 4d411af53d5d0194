#pragma once

#include "engine/event/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
}

// The base of the home and battle scenes. It routes the keyboard to two virtual handlers,
// so that each scene says only what its keys do; every release is logged.
class BaseScene : public engine::Scene {
public:
    virtual void onKeyPressed(engine::KeyCode key, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

protected:
    BaseScene() = default;
    // Registers the keyboard listener at the scene's place in the graph.
    void listenToKeyboard();
};

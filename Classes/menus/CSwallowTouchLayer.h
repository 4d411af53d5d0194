#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

// A dimmed backdrop over the whole screen that keeps every touch from reaching what lies
// below it, while it is shown. The dialog on top of it still gets its own touches first.
class CSwallowTouchLayer : public engine::Layer {
public:
    using TouchCallback = std::function<void(engine::Node*)>;

    // Black at `opacity` (its low eight bits) over the design area.
    static CSwallowTouchLayer* create(int opacity);

    // What a touch on the backdrop calls, with `argument`; nothing by default.
    void setSelectorAndTarget(TouchCallback callback, engine::Node* argument);

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    CSwallowTouchLayer() = default;
    bool initWithOpacity(int opacity);

    TouchCallback _callback;
    engine::Node* _callbackArg = nullptr;
};

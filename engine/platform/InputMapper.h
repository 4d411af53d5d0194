#pragma once

#include <SDL.h>

#include "engine/base/Vec2.h"
#include "engine/event/KeyCode.h"
#include "engine/platform/ControllerInput.h"
#include "engine/platform/InputRouter.h"

namespace engine {

class DesignResolution;
class EventDispatcher;

// Turns SDL's input into the engine's (see InputRouter): the left mouse button and every finger
// become touches in design coordinates, keys and game controllers become key events (Escape is
// the back key), and typed text goes to the focused text receiver. Window positions are taken
// in pixels.
class InputMapper {
public:
    InputMapper();
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // `pixelsPerPoint` converts SDL's window points into framebuffer pixels (high-DPI screens).
    // False when the event is not input.
    bool handle(const SDL_Event& event, const DesignResolution& resolution,
                const Vec2& pixelsPerPoint, EventDispatcher* dispatcher);
    // Ends every touch still down, as when the window loses focus mid-drag.
    void cancelAllTouches(EventDispatcher* dispatcher) { _router.cancelAllTouches(dispatcher); }

    static KeyCode keyCodeFor(SDL_Keycode key);

private:
    InputRouter _router;
    ControllerInput _controllers;
};

}  // namespace engine

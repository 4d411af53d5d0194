#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"
#include "engine/event/Event.h"
#include "engine/platform/ControllerInput.h"

namespace engine {

class DesignResolution;
class EventDispatcher;
class Touch;

// Turns SDL's input into the engine's: the left mouse button and every finger become touches
// in design coordinates, keys and game controllers become key events (Escape is the back key),
// and typed text goes to the focused text receiver. Window positions are taken in pixels.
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
    void cancelAllTouches(EventDispatcher* dispatcher);

    static KeyCode keyCodeFor(SDL_Keycode key);

private:
    // Touches are keyed by where they come from: the mouse, or one finger of one device.
    using Source = std::pair<int64_t, int64_t>;

    void pointer(const Source& source, EventTouch::Phase phase, const Vec2& designPoint,
                 EventDispatcher* dispatcher);
    void key(const SDL_KeyboardEvent& event, EventDispatcher* dispatcher);
    int freeTouchId() const;

    std::map<Source, Retained<Touch>> _touches;
    ControllerInput _controllers;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"
#include "engine/event/Event.h"
#include "engine/event/KeyCode.h"

namespace engine {

class EventDispatcher;
class Touch;

// The engine's side of every platform's input, once the platform has said what happened in the
// engine's terms: presses, moves and releases of pointers (the mouse, each finger) become
// touches, keys become key events, typed text goes to the focused text receiver. Each platform
// translates its own events into these calls.
class InputRouter {
public:
    // Where a touch comes from: the mouse, or one finger of one device.
    using Source = std::pair<int64_t, int64_t>;
    static Source mouse() { return Source(-1, 0); }

    InputRouter();
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    void pointer(const Source& source, EventTouch::Phase phase, const Vec2& designPoint,
                 EventDispatcher* dispatcher);
    // Ends every touch still down, as when the window loses focus mid-drag.
    void cancelAllTouches(EventDispatcher* dispatcher);
    // A key's repeats still edit the focused text (a held Backspace deletes on) but are no key
    // events of their own.
    void key(KeyCode code, bool pressed, bool repeat, EventDispatcher* dispatcher);
    // UTF-8 as the platform composed it.
    void text(const std::string& typed);

private:
    int freeTouchId() const;

    std::map<Source, Retained<Touch>> _touches;
};

}  // namespace engine

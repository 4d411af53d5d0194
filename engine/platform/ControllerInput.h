#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "engine/event/KeyCode.h"

namespace engine {

class EventDispatcher;

// Game controllers as keys: each button presses and releases its PAD_ key, and the left stick
// presses the pad's direction keys once it leans far enough (letting go only when it is back
// near the middle, so a stick held at the edge does not flicker). Controllers come and go at
// any time; one that goes releases whatever it held.
class ControllerInput {
public:
    ControllerInput() = default;
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // How far the stick must lean to press a direction, and come back to release it, of the
    // 32767 either way.
    static constexpr int kPressAt = 16000;
    static constexpr int kReleaseAt = 8000;

    // False when the event is not about a controller.
    bool handle(const SDL_Event& event, EventDispatcher* dispatcher);

    static KeyCode keyCodeForButton(int button);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::set<KeyCode> held;
    };

    void added(int deviceIndex);
    void removed(SDL_JoystickID id, EventDispatcher* dispatcher);
    void axis(const SDL_ControllerAxisEvent& event, EventDispatcher* dispatcher);
    void lean(Pad& pad, KeyCode towardsLow, KeyCode towardsHigh, int value,
              EventDispatcher* dispatcher);
    void setHeld(Pad& pad, KeyCode code, bool held, EventDispatcher* dispatcher);

    std::map<SDL_JoystickID, Pad> _pads;
};

}  // namespace engine

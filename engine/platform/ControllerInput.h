#pragma once

#include <SDL.h>

#include <map>

#include "engine/event/KeyCode.h"
#include "engine/platform/PadInput.h"

namespace engine {

class EventDispatcher;

// SDL's game controllers as keys (see PadInput). Controllers come and go at any time; one that
// goes releases whatever it held.
class ControllerInput {
public:
    ControllerInput() = default;
    ~ControllerInput();
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // False when the event is not about a controller.
    bool handle(const SDL_Event& event, EventDispatcher* dispatcher);

    static KeyCode keyCodeForButton(int button);

private:
    void added(int deviceIndex);
    void removed(SDL_JoystickID id, EventDispatcher* dispatcher);
    void axis(const SDL_ControllerAxisEvent& event, EventDispatcher* dispatcher);

    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
    PadInput _pads;
};

}  // namespace engine

#include "engine/platform/ControllerInput.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/event/Event.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

ControllerInput::~ControllerInput() {
    for (auto& entry : _pads) {
        if (entry.second.controller != nullptr) {
            SDL_GameControllerClose(entry.second.controller);
        }
    }
}

bool ControllerInput::handle(const SDL_Event& event, EventDispatcher* dispatcher) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which, dispatcher);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode code = keyCodeForButton(event.cbutton.button);
            if (code != KeyCode::NONE) {
                setHeld(_pads[event.cbutton.which], code, event.type == SDL_CONTROLLERBUTTONDOWN,
                        dispatcher);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, dispatcher);
            return true;
        default:
            return false;
    }
}

void ControllerInput::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        log("ControllerInput: cannot open controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = _pads[id];
    if (pad.controller != nullptr) {
        SDL_GameControllerClose(controller);  // SDL tells of a controller twice at start
        return;
    }
    pad.controller = controller;
    log("ControllerInput: %s connected", SDL_GameControllerName(controller));
}

void ControllerInput::removed(SDL_JoystickID id, EventDispatcher* dispatcher) {
    auto found = _pads.find(id);
    if (found == _pads.end()) {
        return;
    }
    std::vector<KeyCode> held(found->second.held.begin(), found->second.held.end());
    for (KeyCode code : held) {
        setHeld(found->second, code, false, dispatcher);
    }
    if (found->second.controller != nullptr) {
        SDL_GameControllerClose(found->second.controller);
    }
    _pads.erase(found);
}

void ControllerInput::axis(const SDL_ControllerAxisEvent& event, EventDispatcher* dispatcher) {
    Pad& pad = _pads[event.which];
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        lean(pad, KeyCode::PAD_LEFT, KeyCode::PAD_RIGHT, event.value, dispatcher);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        // The stick's y grows downwards.
        lean(pad, KeyCode::PAD_UP, KeyCode::PAD_DOWN, event.value, dispatcher);
    }
}

void ControllerInput::lean(Pad& pad, KeyCode towardsLow, KeyCode towardsHigh, int value,
                           EventDispatcher* dispatcher) {
    const std::pair<KeyCode, int> sides[] = {{towardsLow, -value}, {towardsHigh, value}};
    // Releases go first, so a stick swung across the middle lets one side go before the other.
    for (const auto& [code, leaning] : sides) {
        if (leaning < kReleaseAt) {
            setHeld(pad, code, false, dispatcher);
        }
    }
    for (const auto& [code, leaning] : sides) {
        if (leaning >= kPressAt) {
            setHeld(pad, code, true, dispatcher);
        }
    }
}

void ControllerInput::setHeld(Pad& pad, KeyCode code, bool held, EventDispatcher* dispatcher) {
    bool wasHeld = pad.held.count(code) > 0;
    if (held == wasHeld) {
        return;
    }
    if (held) {
        pad.held.insert(code);
    } else {
        pad.held.erase(code);
    }
    EventKeyboard keyEvent(code, held);
    dispatcher->dispatchEvent(&keyEvent);
}

KeyCode ControllerInput::keyCodeForButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::PAD_A;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PAD_B;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::PAD_X;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::PAD_Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::PAD_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::PAD_START;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::PAD_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::PAD_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::PAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::PAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::PAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::PAD_RIGHT;
        default:
            return KeyCode::NONE;
    }
}

}  // namespace engine

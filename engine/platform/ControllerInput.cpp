/*
 * Turns SDL controller events into calls on `_pads`, which gets the dispatcher along with each
 * button, stick and removal. `_controllers` owns the open SDL handles, keyed by joystick instance
 * id, the same id that `_pads` is given, so one controller's input stays apart from another's. A
 * handle is closed on removal or in the destructor.
 */
#include "engine/platform/ControllerInput.h"

#include "engine/base/Log.h"

namespace engine {

ControllerInput::~ControllerInput() {
    for (auto& entry : _controllers) {
        SDL_GameControllerClose(entry.second);
    }
}

bool ControllerInput::handle(const SDL_Event& event, EventDispatcher* dispatcher) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, which can shift as controllers come
            // and go; in the other events it is the lasting instance id.
            added(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which, dispatcher);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode code = keyCodeForButton(event.cbutton.button);
            // A button without a key code is dropped, yet the event still counts as handled.
            if (code != KeyCode::NONE) {
                _pads.button(event.cbutton.which, code, event.type == SDL_CONTROLLERBUTTONDOWN,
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
    // `emplace` keeps the existing entry when the id is already there. SDL counts opens of the
    // same controller, so the close below undoes only this open and the stored handle stays valid.
    if (!_controllers.emplace(id, controller).second) {
        SDL_GameControllerClose(controller);  // SDL tells of a controller twice at start
        return;
    }
    log("ControllerInput: %s connected", SDL_GameControllerName(controller));
}

void ControllerInput::removed(SDL_JoystickID id, EventDispatcher* dispatcher) {
    // Runs even when no handle is stored for the id, and needs the dispatcher so that held keys
    // can be released.
    _pads.remove(id, dispatcher);
    auto found = _controllers.find(id);
    if (found != _controllers.end()) {
        SDL_GameControllerClose(found->second);
        _controllers.erase(found);
    }
}

void ControllerInput::axis(const SDL_ControllerAxisEvent& event, EventDispatcher* dispatcher) {
    // Only the left stick is passed on, as SDL's raw signed 16-bit value; motion of the right
    // stick and the triggers ends here.
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        _pads.stick(event.which, PadInput::Axis::LEFT_X, event.value, dispatcher);
    } else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        _pads.stick(event.which, PadInput::Axis::LEFT_Y, event.value, dispatcher);
    }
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

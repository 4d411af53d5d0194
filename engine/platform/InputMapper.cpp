#include "engine/platform/InputMapper.h"

#include <vector>

#include "engine/event/TextInput.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/ResolutionPolicy.h"

namespace engine {

namespace {

constexpr int64_t kMouseDevice = -1;

}  // namespace

InputMapper::InputMapper() = default;
InputMapper::~InputMapper() = default;

bool InputMapper::handle(const SDL_Event& event, const DesignResolution& resolution,
                         const Vec2& pixelsPerPoint, EventDispatcher* dispatcher) {
    auto fromWindow = [&](float x, float y) {
        return resolution.windowToDesign(Vec2(x * pixelsPerPoint.x, y * pixelsPerPoint.y));
    };
    auto fromFinger = [&](const SDL_TouchFingerEvent& finger) {
        const Size& frame = resolution.getFrameSize();
        return resolution.windowToDesign(Vec2(finger.x * frame.width, finger.y * frame.height));
    };
    const Source mouse(kMouseDevice, 0);
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Fingers arrive as themselves; SDL's mouse copies of them would count twice.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            pointer(
                mouse,
                event.type == SDL_MOUSEBUTTONDOWN ? EventTouch::Phase::BEGAN
                                                  : EventTouch::Phase::ENDED,
                fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                dispatcher);
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer(mouse, EventTouch::Phase::MOVED,
                        fromWindow(static_cast<float>(event.motion.x),
                                   static_cast<float>(event.motion.y)),
                        dispatcher);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;
            }
            EventTouch::Phase phase = event.type == SDL_FINGERDOWN ? EventTouch::Phase::BEGAN
                                      : event.type == SDL_FINGERUP ? EventTouch::Phase::ENDED
                                                                   : EventTouch::Phase::MOVED;
            pointer(Source(event.tfinger.touchId, event.tfinger.fingerId), phase,
                    fromFinger(event.tfinger), dispatcher);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(event.key, dispatcher);
            return true;
        case SDL_TEXTINPUT:
            if (TextInputReceiver* receiver = TextInput::getFocused()) {
                receiver->insertText(event.text.text);
            }
            return true;
        default:
            return _controllers.handle(event, dispatcher);
    }
}

void InputMapper::pointer(const Source& source, EventTouch::Phase phase, const Vec2& designPoint,
                          EventDispatcher* dispatcher) {
    auto found = _touches.find(source);
    Touch* touch = nullptr;
    if (phase == EventTouch::Phase::BEGAN) {
        if (found != _touches.end()) {
            return;  // already down; a second press without a release is noise
        }
        touch = Touch::create(freeTouchId(), designPoint);
        _touches.emplace(source, touch);
    } else {
        if (found == _touches.end()) {
            return;  // a move or release of something that never pressed here
        }
        touch = found->second.get();
        touch->moveTo(designPoint);
    }
    EventTouch event(phase, touch);
    dispatcher->dispatchEvent(&event);
    if (phase == EventTouch::Phase::ENDED) {
        _touches.erase(source);
    }
}

void InputMapper::cancelAllTouches(EventDispatcher* dispatcher) {
    std::map<Source, Retained<Touch>> ending;
    ending.swap(_touches);
    for (auto& entry : ending) {
        EventTouch event(EventTouch::Phase::CANCELLED, entry.second.get());
        dispatcher->dispatchEvent(&event);
    }
}

int InputMapper::freeTouchId() const {
    for (int id = 0;; ++id) {
        bool taken = false;
        for (const auto& entry : _touches) {
            taken = taken || entry.second->getId() == id;
        }
        if (!taken) {
            return id;
        }
    }
}

void InputMapper::key(const SDL_KeyboardEvent& event, EventDispatcher* dispatcher) {
    bool pressed = event.type == SDL_KEYDOWN;
    SDL_Keycode sym = event.keysym.sym;
    TextInputReceiver* receiver = TextInput::getFocused();
    if (pressed && receiver != nullptr) {
        if (sym == SDLK_BACKSPACE) {
            receiver->deleteBackward();
        } else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
            receiver->insertText("\n");
        }
    }
    KeyCode code = keyCodeFor(sym);
    if (code == KeyCode::NONE || event.repeat != 0) {
        return;
    }
    EventKeyboard keyEvent(code, pressed);
    dispatcher->dispatchEvent(&keyEvent);
}

KeyCode InputMapper::keyCodeFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>('0' + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_PAUSE:
            return KeyCode::PAUSE;
        case SDLK_BACKSPACE:
            return KeyCode::BACKSPACE;
        case SDLK_TAB:
            return KeyCode::TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::SHIFT;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_LEFT:
            return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::DOWN_ARROW;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::CTRL;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::ALT;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::MENU;
        default:
            return KeyCode::NONE;
    }
}

}  // namespace engine

/*
 * Takes one SDL event at a time and turns mouse, finger, key and text events into calls on the
 * router, while everything else goes to the controller handler, whose answer is returned. Pointer
 * positions are scaled to frame pixels first and then mapped into design coordinates. True means
 * the event counted as input, even when it was deliberately dropped. The touches held down live in
 * the router, so the press, moves and release of one pointer must pass through the same object.
 */
#include "engine/platform/InputMapper.h"

#include "engine/scene/ResolutionPolicy.h"

namespace engine {

InputMapper::InputMapper() = default;
InputMapper::~InputMapper() = default;

bool InputMapper::handle(const SDL_Event& event, const DesignResolution& resolution,
                         const Vec2& pixelsPerPoint, EventDispatcher* dispatcher) {
    // Mouse positions come in window points: with `pixelsPerPoint` at 2, a click at (100, 50)
    // becomes pixel (200, 100) before the design mapping.
    auto fromWindow = [&](float x, float y) {
        return resolution.windowToDesign(Vec2(x * pixelsPerPoint.x, y * pixelsPerPoint.y));
    };
    // Finger positions come as fractions of the window, so they scale by the frame size and not by
    // `pixelsPerPoint`: x 0.5 on a frame 1920 wide is pixel 960.
    auto fromFinger = [&](const SDL_TouchFingerEvent& finger) {
        const Size& frame = resolution.getFrameSize();
        return resolution.windowToDesign(Vec2(finger.x * frame.width, finger.y * frame.height));
    };
    const InputRouter::Source mouse = InputRouter::mouse();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Fingers arrive as themselves; SDL's mouse copies of them would count twice.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
                return true;
            }
            _router.pointer(
                mouse,
                event.type == SDL_MOUSEBUTTONDOWN ? EventTouch::Phase::BEGAN
                                                  : EventTouch::Phase::ENDED,
                fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                dispatcher);
            return true;
        case SDL_MOUSEMOTION:
            // Motion is passed on even with no button held; the router drops it, since the mouse
            // then has no touch down.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                _router.pointer(mouse, EventTouch::Phase::MOVED,
                                fromWindow(static_cast<float>(event.motion.x),
                                           static_cast<float>(event.motion.y)),
                                dispatcher);
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse of the mouse check above: SDL can also report the mouse as a finger, and
            // one click would then make two touches.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                return true;
            }
            EventTouch::Phase phase = event.type == SDL_FINGERDOWN ? EventTouch::Phase::BEGAN
                                      : event.type == SDL_FINGERUP ? EventTouch::Phase::ENDED
                                                                   : EventTouch::Phase::MOVED;
            // The device id is part of the source, so equal finger ids on two touch devices stay
            // two touches.
            _router.pointer(InputRouter::Source(event.tfinger.touchId, event.tfinger.fingerId),
                            phase, fromFinger(event.tfinger), dispatcher);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            _router.key(keyCodeFor(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                        event.key.repeat != 0, dispatcher);
            return true;
        case SDL_TEXTINPUT:
            _router.text(event.text.text);
            return true;
        default:
            return _controllers.handle(event, dispatcher);
    }
}

KeyCode InputMapper::keyCodeFor(SDL_Keycode key) {
    // SDL's letter keycodes are the lowercase ASCII codes, in order, so SDLK_c becomes 'A' + 2,
    // which is 'C'. The cast relies on KeyCode numbering its letters and digits by their ASCII
    // codes.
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

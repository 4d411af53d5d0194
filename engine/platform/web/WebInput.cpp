/*
 * Brings the browser's keys, mouse, touches and gamepads into the engine's events. Keys, mouse and
 * touches arrive through static callbacks that get the WebInput back from their user pointer;
 * positions are turned into design coordinates, and _router passes the events to the Director's
 * dispatcher. Gamepads send nothing by themselves here: pollGamepads() has to be called regularly,
 * as GLView::pollEvents() does, and feeds _pads. What a callback returns matters as well: true
 * holds back the browser's own action for that event.
 */
#include "engine/platform/web/WebInput.h"

#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/event/TextInput.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/ResolutionPolicy.h"

namespace engine {

namespace {

// First half of a finger's Source; the second is the browser's identifier for the touch, which
// stays the same while the finger is down.
constexpr int64_t kFingers = 1;
constexpr int kLeftButton = 0;
// The Gamepad API's sticks run from -1 to 1; the pads' leaning is in a stick's 16-bit steps.
constexpr double kStickSteps = 32767.0;

EventDispatcher* dispatcher() {
    return Director::getInstance()->getEventDispatcher();
}

// The default takes in TOUCHCANCEL, when the browser takes the touch away, so that it does not
// count as a lift.
EventTouch::Phase phaseOf(int touchType) {
    switch (touchType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            return EventTouch::Phase::BEGAN;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            return EventTouch::Phase::MOVED;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            return EventTouch::Phase::ENDED;
        default:
            return EventTouch::Phase::CANCELLED;
    }
}

}  // namespace

// GLView builds this object inside its own constructor, so the view is only stored here and not
// called.
WebInput::WebInput(GLView& view, const std::string& canvas) : _view(view), _canvas(canvas) {
    listen(true);
}

// The browser holds a bare pointer to this object, so the callbacks must go before it does.
WebInput::~WebInput() {
    listen(false);
}

// Adds and removes with the same calls: a null callback takes the earlier one off. A new kind of
// event added here is thus removed too. Keys are heard on the window, so the canvas needs no focus
// for them; mouse and touches only on the canvas.
void WebInput::listen(bool on) {
    void* self = on ? this : nullptr;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, self, true, on ? onKey : nullptr);
    emscripten_set_keyup_callback(window, self, true, on ? onKey : nullptr);
    const char* target = _canvas.c_str();
    emscripten_set_mousedown_callback(target, self, true, on ? onMouse : nullptr);
    emscripten_set_mousemove_callback(target, self, true, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(target, self, true, on ? onMouse : nullptr);
    emscripten_set_touchstart_callback(target, self, true, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(target, self, true, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(target, self, true, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(target, self, true, on ? onTouch : nullptr);
}

// Events come in CSS pixels, while the frame is in canvas pixels. On a canvas 800 CSS pixels wide
// with a frame of 1600, the scale is 2 and x = 100 becomes 200 before the design resolution maps
// it. A canvas without size keeps a scale of 1 instead of dividing by zero.
Vec2 WebInput::toDesign(long x, long y) const {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    Size frame = _view.getFrameSize();
    float scaleX = cssWidth > 0.0 ? frame.width / static_cast<float>(cssWidth) : 1.0f;
    float scaleY = cssHeight > 0.0 ? frame.height / static_cast<float>(cssHeight) : 1.0f;
    return Director::getInstance()->getDesignResolution().windowToDesign(
        Vec2(static_cast<float>(x) * scaleX, static_cast<float>(y) * scaleY));
}

EM_BOOL WebInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    EventTouch::Phase phase = EventTouch::Phase::MOVED;
    // A move is sent on whether or not a button is held, and its button field names no pressed
    // button, so only presses and releases are checked for the left one.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (event->button != kLeftButton) {
            return false;
        }
        phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EventTouch::Phase::BEGAN
                                                   : EventTouch::Phase::ENDED;
    }
    input->_router.pointer(InputRouter::mouse(), phase,
                           input->toDesign(event->targetX, event->targetY), dispatcher());
    return true;
}

EM_BOOL WebInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* input = static_cast<WebInput*>(self);
    EventTouch::Phase phase = phaseOf(type);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that did not change. Without this check, lifting one of two
        // fingers would end the other one's touch as well.
        if (point.isChanged) {
            input->_router.pointer(InputRouter::Source(kFingers, point.identifier), phase,
                                   input->toDesign(point.targetX, point.targetY), dispatcher());
        }
    }
    // Held back, the browser neither scrolls nor makes mouse clicks of the fingers.
    return true;
}

EM_BOOL WebInput::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    return static_cast<WebInput*>(self)->key(type, *event);
}

// Handles the full screen keys first, then typed text, then the key event itself. The result tells
// the browser whether to hold back its own action.
bool WebInput::key(int type, const EmscriptenKeyboardEvent& event) {
    bool pressed = type == EMSCRIPTEN_EVENT_KEYDOWN;
    std::string code = event.code;
    bool alt = event.altKey != 0;
    if (code == "F11" || (alt && (code == "Enter" || code == "NumpadEnter"))) {
        // A held key repeats, and would flip full screen back and forth. The switch is made right
        // here, within the key's handler, because browsers grant it only there.
        if (pressed && !event.repeat) {
            _view.setFullscreen(!_view.isFullscreen());
        }
        // True for repeats and releases too, so that the browser's own F11 never acts beside the
        // game's.
        return true;
    }
    bool shortcut = event.ctrlKey != 0 || event.metaKey != 0;
    bool typing = false;
    // With Ctrl or Meta held, a letter is a shortcut and not text: Ctrl+C must not type a "c".
    // With no focused receiver nothing is typed, but the key event below still goes out.
    if (pressed && !shortcut && isTypedCharacter(event.key) && TextInput::getFocused()) {
        _router.text(event.key);
        typing = true;
    }
    KeyCode keyCode = keyCodeForCode(code);
    _router.key(keyCode, pressed, event.repeat != 0, dispatcher());
    // A shortcut reaches the game and is still left to the browser, so Ctrl+R reloads the page.
    // Keys without a code here stay with the browser too, unless they typed something.
    return typing || (keyCode != KeyCode::NONE && !shortcut);
}

void WebInput::pollGamepads() {
    // The status calls below read the snapshot taken here, so it has to be renewed on every poll.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    int count = emscripten_get_num_gamepads();
    // The list grows but does not shrink: a pad whose index is now past the count still gets its
    // turn in the loop and is removed.
    if (count > static_cast<int>(_connected.size())) {
        _connected.resize(count, false);
    }
    for (int pad = 0; pad < static_cast<int>(_connected.size()); ++pad) {
        EmscriptenGamepadEvent state;
        // The order counts: state is filled only by a successful status call, so its fields are
        // read after it. Pads with another mapping are treated as absent, because the button and
        // axis numbers below hold only for the standard one.
        bool connected = pad < count &&
                         emscripten_get_gamepad_status(pad, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                         state.connected && std::strcmp(state.mapping, "standard") == 0;
        if (!connected) {
            // Removal happens once, on the change from connected to not; an empty slot is simply
            // passed over.
            if (_connected[pad]) {
                _pads.remove(pad, dispatcher());
            }
            _connected[pad] = false;
            continue;
        }
        if (!_connected[pad]) {
            log("WebInput: %s connected", state.id);
        }
        _connected[pad] = true;
        for (int button = 0; button < state.numButtons; ++button) {
            KeyCode code = keyCodeForButton(button);
            if (code != KeyCode::NONE) {
                // The button's present state is handed over on each poll, changed or not.
                _pads.button(pad, code, state.digitalButton[button] != 0, dispatcher());
            }
        }
        // Axes 0 and 1 are the left stick in the standard layout; a pad with fewer has no stick to
        // read. The cast cuts toward zero: 0.5 gives 16383.5 and so 16383.
        if (state.numAxes >= 2) {
            _pads.stick(pad, PadInput::Axis::LEFT_X, static_cast<int>(state.axis[0] * kStickSteps),
                        dispatcher());
            _pads.stick(pad, PadInput::Axis::LEFT_Y, static_cast<int>(state.axis[1] * kStickSteps),
                        dispatcher());
        }
    }
}

void WebInput::cancelAllTouches() {
    _router.cancelAllTouches(dispatcher());
}

// Works from the key's place on the keyboard, not the letter it types, so the game's keys stay put
// on any layout. Text goes by event.key instead.
KeyCode WebInput::keyCodeForCode(const std::string& code) {
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0 && code[3] >= 'A' && code[3] <= 'Z') {
        // Letters and digits rely on KeyCode using their ASCII values: "KeyW" becomes 'W', 87, and
        // "Digit7" becomes '7', 55.
        return static_cast<KeyCode>(code[3]);
    }
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0 && code[5] >= '0' && code[5] <= '9') {
        return static_cast<KeyCode>(code[5]);
    }
    static const std::pair<const char*, KeyCode> kNamed[] = {
        {"Escape", KeyCode::BACK},
        {"BrowserBack", KeyCode::BACK},
        {"Pause", KeyCode::PAUSE},
        {"Backspace", KeyCode::BACKSPACE},
        {"Tab", KeyCode::TAB},
        {"Enter", KeyCode::ENTER},
        {"NumpadEnter", KeyCode::ENTER},
        {"ShiftLeft", KeyCode::SHIFT},
        {"ShiftRight", KeyCode::SHIFT},
        {"Space", KeyCode::SPACE},
        {"ArrowLeft", KeyCode::LEFT_ARROW},
        {"ArrowRight", KeyCode::RIGHT_ARROW},
        {"ArrowUp", KeyCode::UP_ARROW},
        {"ArrowDown", KeyCode::DOWN_ARROW},
        {"ControlLeft", KeyCode::CTRL},
        {"ControlRight", KeyCode::CTRL},
        {"AltLeft", KeyCode::ALT},
        {"AltRight", KeyCode::ALT},
        {"ContextMenu", KeyCode::MENU},
    };
    for (const auto& [name, keyCode] : kNamed) {
        if (code == name) {
            return keyCode;
        }
    }
    // Codes not listed, such as "Comma" or "Numpad1", give NONE; key() then leaves them to the
    // browser unless they typed text.
    return KeyCode::NONE;
}

// A button's index is its place in the table, so the NONE entries must stay to keep the later ones
// in line: 12 is PAD_UP. Indices from 16 on give NONE.
KeyCode WebInput::keyCodeForButton(int button) {
    // The standard layout's buttons, in its order.
    static const KeyCode kButtons[] = {
        KeyCode::PAD_A,
        KeyCode::PAD_B,
        KeyCode::PAD_X,
        KeyCode::PAD_Y,
        KeyCode::PAD_LEFT_SHOULDER,
        KeyCode::PAD_RIGHT_SHOULDER,
        KeyCode::NONE,
        KeyCode::NONE,
        KeyCode::PAD_BACK,
        KeyCode::PAD_START,
        KeyCode::NONE,
        KeyCode::NONE,
        KeyCode::PAD_UP,
        KeyCode::PAD_DOWN,
        KeyCode::PAD_LEFT,
        KeyCode::PAD_RIGHT,
    };
    constexpr int kCount = static_cast<int>(sizeof kButtons / sizeof kButtons[0]);
    return button >= 0 && button < kCount ? kButtons[button] : KeyCode::NONE;
}

// Tells a typed character from a key's name, as event.key holds either. "Enter" starts with a
// one-byte lead but has 5 bytes, so it is refused; "é" is C3 A9, where the lead asks for 2 bytes
// and 2 are there.
bool WebInput::isTypedCharacter(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    // One UTF-8 sequence: a lead byte and only continuation bytes after it.
    auto lead = static_cast<unsigned char>(key[0]);
    // A continuation byte in front (0x80 to 0xBF) gives 0, which matches no size, as the empty key
    // has already been turned away.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length != key.size()) {
        return false;
    }
    // Single bytes below 0x20 are control characters and not text.
    return length > 1 || lead >= 0x20;
}

}  // namespace engine

#pragma once

#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "engine/event/KeyCode.h"
#include "engine/platform/InputRouter.h"
#include "engine/platform/PadInput.h"

namespace engine {

class GLView;

// The page's input as the engine's: the canvas's left mouse button and every finger on it
// become touches, keys (by their place on the keyboard, so that W A S D stay together on any
// layout) and the Gamepad API's pads in the standard layout become key events, and typed
// characters go to the focused text receiver. The browser's own use of a key the game takes
// (scrolling on Space and the arrows, Backspace, Tab) is held back; its shortcuts with Ctrl or
// Meta are left alone.
class WebInput {
public:
    // Listens on the canvas named by `canvas` (a CSS selector) and on the window.
    WebInput(GLView& view, const std::string& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The pads' state is read, not told: once a frame.
    void pollGamepads();
    void cancelAllTouches();

    static KeyCode keyCodeForCode(const std::string& code);
    // The pad key of a button of the standard layout.
    static KeyCode keyCodeForButton(int button);
    // Whether `key` (a KeyboardEvent's key) is one typed character rather than a key's name.
    static bool isTypedCharacter(const std::string& key);

private:
    // Registers the page's key, mouse and touch listeners for this view, or takes them away.
    void listen(bool on);
    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    bool key(int type, const EmscriptenKeyboardEvent& event);
    // From the canvas's CSS pixels to design coordinates.
    Vec2 toDesign(long x, long y) const;

    GLView& _view;
    std::string _canvas;
    InputRouter _router;
    PadInput _pads;
    // Pads seen connected at the last poll.
    std::vector<bool> _connected;
};

}  // namespace engine

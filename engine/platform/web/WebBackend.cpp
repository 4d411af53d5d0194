#include "engine/platform/WebBackend.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/event/TextInput.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

// The page's side of the text input: a hidden field of its own that brings up a phone's
// on-screen keyboard while it has the focus.
EM_JS(void, korvane_show_keyboard, (int shown), {
    if (typeof Module['showKeyboard'] == 'function') {
        Module['showKeyboard'](!!shown);
    }
});

// What a phone's on-screen keyboard typed into the page's field, for the focused text receiver.
extern "C" EMSCRIPTEN_KEEPALIVE void korvane_insert_text(const char* typed) {
    if (engine::TextInputReceiver* receiver = engine::TextInput::getFocused()) {
        receiver->insertText(typed);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void korvane_delete_backward() {
    if (engine::TextInputReceiver* receiver = engine::TextInput::getFocused()) {
        receiver->deleteBackward();
    }
}

namespace engine {

WebBackend::WebBackend() {
    TextInput::setPlatformSwitch([](bool active) { korvane_show_keyboard(active ? 1 : 0); });
}

WebBackend::~WebBackend() {
    TextInput::setPlatformSwitch(nullptr);
    if (_frame) {
        emscripten_cancel_main_loop();
    }
}

bool WebBackend::openView(const std::string& name) {
    Director* director = Director::getInstance();
    if (director->getOpenGLView() != nullptr) {
        return true;
    }
    GLView* opened = GLView::create(name, 0, 0);
    if (opened == nullptr) {
        return false;
    }
    director->setOpenGLView(opened);
    return true;
}

void WebBackend::pollEvents() {
    if (GLView* installed = view()) {
        installed->pollEvents();
    }
}

double WebBackend::getTime() const {
    return emscripten_get_now() / 1000.0;
}

void WebBackend::runFrames(std::function<bool()> frame) {
    _frame = std::move(frame);
    // At the browser's own rate (0), returning at once rather than unwinding the caller.
    emscripten_set_main_loop_arg(nextFrame, this, 0, false);
}

void WebBackend::nextFrame(void* backend) {
    auto* self = static_cast<WebBackend*>(backend);
    if (!self->_frame()) {
        emscripten_cancel_main_loop();
        self->_frame = nullptr;
    }
}

}  // namespace engine

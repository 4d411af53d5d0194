#include "engine/platform/GLView.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/web/WebInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

// The whole page goes full screen, so that what it shows over the canvas stays in sight.
EM_JS(int, korvane_switch_fullscreen, (int on), {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var exit = document.exitFullscreen || document.webkitExitFullscreen;
    if (!request || !exit) {
        return 0;
    }
    var done = on ? request.call(root) : exit.call(document);
    if (done && done.catch) {
        done.catch(function(){});
    }
    return 1;
});

// Held upright, the page covers the game with its hint to turn the phone (the same query as
// its style sheet's); the list is kept, so that a frame's look makes nothing new.
EM_JS(int, korvane_page_upright, (), {
    if (!Module.korvaneUpright) {
        Module.korvaneUpright = window.matchMedia('(orientation: portrait)');
    }
    return Module.korvaneUpright.matches ? 1 : 0;
});

namespace engine {

namespace {

// The page's canvas; the page names it so.
constexpr const char* kCanvas = "#canvas";

}  // namespace

struct GLView::Window {
    explicit Window(GLView& view) : input(view, kCanvas) {}

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    WebInput input;
    // The game is in the foreground only while the page shows and the phone lies sideways:
    // under the hint to turn it, it waits as it does on a hidden page.
    bool pageHidden = false;
    bool upright = false;

    bool createContext();
    // The canvas's pixels follow what it shows, at the screen's pixel ratio; true when they
    // changed.
    bool fitCanvas();
    void followPage(GLView& view) const { view.setForeground(!pageHidden && !upright); }
    static EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* view);
    static EM_BOOL onContextLost(int, const void*, void* view);
    static EM_BOOL onContextRestored(int, const void*, void* view);
};

GLView::GLView() : _window(std::make_unique<Window>(*this)) {}

GLView::~GLView() {
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, true, nullptr);
    _renderer.reset();
    if (_window->context != 0) {
        unloadGLFunctions();
        emscripten_webgl_destroy_context(_window->context);
    }
}

// The page decides the canvas's place and size, and full screen comes from a gesture on it:
// the size asked for is the page's to give.
bool GLView::init(const std::string& name, int, int, bool) {
    _name = name;
    if (!_window->createContext()) {
        return false;
    }
    _window->fitCanvas();
    _renderer = std::make_unique<Renderer>();
    log("GLView: %s", describeGLDriver().c_str());
    emscripten_set_visibilitychange_callback(this, true, Window::onVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, true, Window::onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, true, Window::onContextRestored);
    return true;
}

bool GLView::Window::createContext() {
    const GLContextAttrs& wanted = getGLContextAttrs();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = wanted.alphaBits > 0;
    attrs.depth = wanted.depthBits > 0;
    attrs.stencil = wanted.stencilBits > 0;
    attrs.antialias = false;
    attrs.premultipliedAlpha = true;
    attrs.majorVersion = 1;
    attrs.minorVersion = 0;
    context = emscripten_webgl_create_context(kCanvas, &attrs);
    if (context <= 0) {
        logError("GLView: the browser gives no WebGL context (%d)", static_cast<int>(context));
        context = 0;
        return false;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS ||
        !loadGLFunctions(emscripten_webgl1_get_proc_address, GLFlavour::GLES2)) {
        logError("GLView: the WebGL context cannot be used");
        emscripten_webgl_destroy_context(context);
        context = 0;
        return false;
    }
    return true;
}

bool GLView::Window::fitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio();
    int width = static_cast<int>(std::lround(cssWidth * ratio));
    int height = static_cast<int>(std::lround(cssHeight * ratio));
    int oldWidth = 0, oldHeight = 0;
    emscripten_get_canvas_element_size(kCanvas, &oldWidth, &oldHeight);
    if (width <= 0 || height <= 0 || (width == oldWidth && height == oldHeight)) {
        return false;
    }
    emscripten_set_canvas_element_size(kCanvas, width, height);
    return true;
}

Size GLView::getFrameSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    return Size(static_cast<float>(width), static_cast<float>(height));
}

uint32_t GLView::getWindowID() const {
    return 0;  // a page has no window of its own to name
}

void GLView::pollEvents() {
    // Resizes, turns of the phone and zooming all show here, whichever event the browser sent.
    if (_window->fitCanvas()) {
        Size frame = getFrameSize();
        Director::getInstance()->setFrameSize(frame.width, frame.height);
    }
    EmscriptenFullscreenChangeEvent status;
    if (emscripten_get_fullscreen_status(&status) == EMSCRIPTEN_RESULT_SUCCESS) {
        _fullscreen = status.isFullscreen != 0;
    }
    const bool upright = korvane_page_upright() != 0;
    if (upright != _window->upright) {
        _window->upright = upright;
        _window->followPage(*this);
    }
    _window->input.pollGamepads();
}

EM_BOOL GLView::Window::onVisibility(int, const EmscriptenVisibilityChangeEvent* event,
                                     void* view) {
    GLView& glView = *static_cast<GLView*>(view);
    glView._window->pageHidden = event->hidden != 0;
    glView._window->followPage(glView);
    return false;
}

EM_BOOL GLView::Window::onContextLost(int, const void*, void*) {
    // Held back, so that the browser gives the context back when it can. Meanwhile every call
    // on the lost context does nothing, and the frames go on undrawn.
    return true;
}

EM_BOOL GLView::Window::onContextRestored(int, const void*, void* view) {
    Window& window = *static_cast<GLView*>(view)->_window;
    // A new generation of entry points: every GPU object is made again from the CPU side.
    if (emscripten_webgl_make_context_current(window.context) != EMSCRIPTEN_RESULT_SUCCESS ||
        !loadGLFunctions(emscripten_webgl1_get_proc_address, GLFlavour::GLES2)) {
        logError("GLView: the WebGL context came back unusable");
    }
    return true;
}

void GLView::setForeground(bool foreground) {
    if (foreground == _foreground) {
        return;
    }
    _foreground = foreground;
    if (!foreground) {
        _window->input.cancelAllTouches();
    }
    if (_lifecycle) {
        _lifecycle(foreground);
    }
}

void GLView::setFullscreen(bool fullscreen) {
    // Browsers grant full screen only inside a gesture's handler: this is called from one.
    if (korvane_switch_fullscreen(fullscreen ? 1 : 0) == 0) {
        log("GLView: this browser has no full screen for the page");
        return;
    }
    _fullscreen = fullscreen;
}

void GLView::swapBuffers() {
    // The browser shows the canvas when the frame's callback returns.
}

}  // namespace engine

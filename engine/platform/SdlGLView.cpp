#include "engine/platform/GLView.h"

#include <EGL/egl.h>
#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/InputMapper.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

struct GLView::Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    InputMapper input;
    // The window's size in points when it went full screen.
    int windowedWidth = 0;
    int windowedHeight = 0;

    bool createWithContext(bool gles, const std::string& name, int width, int height,
                           bool fullscreen);
    void destroy(GLView& view);
    void destroyContextAndWindow();
    void restoreWindowedSize();
    void handleEvent(GLView& view, const SDL_Event& event);
    void handleWindowEvent(GLView& view, const SDL_WindowEvent& event);
};

namespace {

void setContextAttributes(bool gles) {
    const GLContextAttrs& attrs = GLView::getGLContextAttrs();
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 1);
}

}  // namespace

GLView::GLView() : _window(std::make_unique<Window>()) {}

GLView::~GLView() {
    _window->destroy(*this);
}

bool GLView::init(const std::string& name, int width, int height, bool fullscreen) {
    _name = name;
    _fullscreen = fullscreen;
    // Video stays up for the rest of the process once a view opened.
    static bool videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted) {
        logError("GLView: no video: %s", SDL_GetError());
        return false;
    }
    // Controllers are welcome but not needed: without them the keyboard and mouse still play.
    static bool controllersStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted) {
        log("GLView: no game controllers: %s", SDL_GetError());
    }
    bool created = (getGLContextAttrs().allowGLES &&
                    _window->createWithContext(true, name, width, height, fullscreen)) ||
                   _window->createWithContext(false, name, width, height, fullscreen);
    if (!created) {
        return false;
    }
    _renderer = std::make_unique<Renderer>();
    log("GLView: %s", describeGLDriver().c_str());
    return true;
}

bool GLView::Window::createWithContext(bool gles, const std::string& name, int width, int height,
                                       bool fullscreen) {
    setContextAttributes(gles);
    // The GL driver too: unloading it with each closed window costs a reload and leaves its
    // leftovers unreachable. Loaded once the first profile is set, so SDL picks its library.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!driverLoaded) {
        logError("GLView: no GL driver: %s", SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                              height, flags);
    context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    GLFlavour flavour = gles ? GLFlavour::GLES2 : GLFlavour::DESKTOP_GL21;
    if (context == nullptr || !loadGLFunctions(SDL_GL_GetProcAddress, flavour)) {
        logError("GLView: no %s context: %s", gles ? "GLES 2" : "desktop GL 2.1", SDL_GetError());
        destroyContextAndWindow();
        return false;
    }
    // Pacing is the frame loop's job; a blocking swap would also stall offscreen runs.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void GLView::Window::destroy(GLView& view) {
    // The renderer's GPU objects go while their context is still there.
    view._renderer.reset();
    destroyContextAndWindow();
}

void GLView::Window::destroyContextAndWindow() {
    if (context != nullptr) {
        // Another view's context may be the current one by now; its entry points stay.
        if (SDL_GL_GetCurrentContext() == context) {
            unloadGLFunctions();
        }
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

namespace {

// The draw surface of the current EGL context, when EGL made it.
bool readEglSurfaceSize(int& width, int& height) {
    auto currentDisplay = reinterpret_cast<PFNEGLGETCURRENTDISPLAYPROC>(
        SDL_GL_GetProcAddress("eglGetCurrentDisplay"));
    auto currentSurface = reinterpret_cast<PFNEGLGETCURRENTSURFACEPROC>(
        SDL_GL_GetProcAddress("eglGetCurrentSurface"));
    auto querySurface =
        reinterpret_cast<PFNEGLQUERYSURFACEPROC>(SDL_GL_GetProcAddress("eglQuerySurface"));
    if (currentDisplay == nullptr || currentSurface == nullptr || querySurface == nullptr) {
        return false;
    }
    EGLDisplay display = currentDisplay();
    EGLSurface surface = currentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
        querySurface(display, surface, EGL_WIDTH, &w) != EGL_TRUE ||
        querySurface(display, surface, EGL_HEIGHT, &h) != EGL_TRUE) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// The drawable of the current GLX context, when GLX made it. Only these three entries are
// needed, so they are declared here rather than bringing in the X headers.
bool readGlxDrawableSize(int& width, int& height) {
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    using QueryDrawable = void (*)(void*, unsigned long, int, unsigned int*);
    constexpr int kGlxWidth = 0x801D, kGlxHeight = 0x801E;
    auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto currentDrawable =
        reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto queryDrawable = reinterpret_cast<QueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
    if (currentDisplay == nullptr || currentDrawable == nullptr || queryDrawable == nullptr) {
        return false;
    }
    void* display = currentDisplay();
    unsigned long drawable = currentDrawable();
    if (display == nullptr || drawable == 0) {
        return false;
    }
    unsigned int w = 0, h = 0;
    queryDrawable(display, drawable, kGlxWidth, &w);
    queryDrawable(display, drawable, kGlxHeight, &h);
    if (w == 0 || h == 0) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

Size GLView::getFrameSize() const {
    int width = 0, height = 0;
    // SDL takes the desktop's size for the window as soon as it asked for full screen, also
    // where the window system did not follow (the offscreen driver's surface is fixed, an X
    // server without a window manager keeps the window as it was): the surface itself knows.
    // EGL is asked first: where GLX made the context, no EGL entry is found.
    const bool current = SDL_GL_GetCurrentContext() == _window->context;
    if (!current || (!readEglSurfaceSize(width, height) && !readGlxDrawableSize(width, height))) {
        SDL_GL_GetDrawableSize(_window->window, &width, &height);
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

uint32_t GLView::getWindowID() const {
    return _window->window != nullptr ? SDL_GetWindowID(_window->window) : 0;
}

void GLView::pollEvents() {
    _quitRequested = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        _window->handleEvent(*this, event);
    }
}

namespace {

// F11 and Alt+Enter switch full screen on and off; they are the window's, not the game's.
bool isFullscreenSwitch(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    SDL_Keycode key = event.key.keysym.sym;
    bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    return key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER));
}

}  // namespace

void GLView::Window::handleEvent(GLView& view, const SDL_Event& event) {
    if (isFullscreenSwitch(event)) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            view.setFullscreen(!view.isFullscreen());
        }
        return;
    }
    Director* director = Director::getInstance();
    // Event positions are in the window's points as the window system has them; SDL's own
    // two sizes scale them to pixels, which the frame's size then maps to the design.
    int pointsWide = 0, pointsHigh = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
    Vec2 pixelsPerPoint(pointsWide > 0 ? static_cast<float>(pixelsWide) / pointsWide : 1.0f,
                        pointsHigh > 0 ? static_cast<float>(pixelsHigh) / pointsHigh : 1.0f);
    if (input.handle(event, director->getDesignResolution(), pixelsPerPoint,
                     director->getEventDispatcher())) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            view._quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(view, event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            view.setForeground(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            view.setForeground(true);
            break;
        default:
            break;
    }
}

void GLView::Window::handleWindowEvent(GLView& view, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            Size frame = view.getFrameSize();
            Director::getInstance()->setFrameSize(frame.width, frame.height);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            view.setForeground(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            view.setForeground(true);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            view._quitRequested = true;
            break;
        default:
            break;
    }
}

void GLView::setForeground(bool foreground) {
    if (foreground == _foreground) {
        return;  // focus loss and minimising often come together; the game hears of it once
    }
    _foreground = foreground;
    if (!foreground) {
        _window->input.cancelAllTouches(Director::getInstance()->getEventDispatcher());
    }
    if (_lifecycle) {
        _lifecycle(foreground);
    }
}

void GLView::setFullscreen(bool fullscreen) {
    if (fullscreen && !_fullscreen) {
        SDL_GetWindowSize(_window->window, &_window->windowedWidth, &_window->windowedHeight);
    }
    Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(_window->window, flags) != 0) {
        log("GLView: cannot switch full screen: %s", SDL_GetError());
    }
    if (!fullscreen && _fullscreen) {
        _window->restoreWindowedSize();
    }
    _fullscreen = fullscreen;
    // The window system's size event may come late or, where it did not follow, never.
    Size frame = getFrameSize();
    Director::getInstance()->setFrameSize(frame.width, frame.height);
}

void GLView::Window::restoreWindowedSize() {
    // Where the window system did not follow the switch, SDL keeps the desktop's size for the
    // window it left; a window manager that did follow already puts it back, and this asks
    // for the same size.
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (windowedWidth > 0 && (width != windowedWidth || height != windowedHeight)) {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    }
}

void GLView::swapBuffers() {
    SDL_GL_SwapWindow(_window->window);
}

}  // namespace engine

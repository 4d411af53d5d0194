#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/GLContext.h"
#include "engine/scene/View.h"

namespace engine {

class Renderer;

// What the GL context asks for.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    // False goes straight to the desktop GL 2.1 fallback.
    bool allowGLES = true;
};

// A resizable SDL window with a GL context: GLES 2 where the driver offers it, desktop GL 2.1
// otherwise. Under SDL's offscreen video driver it has no window on screen but a real context.
// In the browser it is the page's canvas with a WebGL context, as large as the canvas shows at
// the screen's pixel ratio. Its events reach the engine through pollEvents.
class GLView : public View {
public:
    // Called with false when the application leaves the foreground, true when it comes back.
    using LifecycleListener = std::function<void(bool foreground)>;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // Null, with a log line, when no window or context can be had. Size in window points.
    static GLView* create(const std::string& name, int width, int height, bool fullscreen = false);
    ~GLView() override;

    const std::string& getViewName() const { return _name; }
    Size getFrameSize() const override;
    GLFlavour getFlavour() const { return getGLFlavour(); }
    Renderer* getRenderer() const override { return _renderer.get(); }
    // The window system's id of the window, for platform code that talks to it directly.
    uint32_t getWindowID() const;

    // Handles every waiting event: input goes to the Director's dispatcher, size changes to
    // the resolution policy, focus and minimising to the lifecycle listener (once per change).
    void pollEvents();
    // Whether the last poll brought a request to quit (the window closed).
    bool isQuitRequested() const { return _quitRequested; }
    void setLifecycleListener(LifecycleListener listener) { _lifecycle = std::move(listener); }
    bool isInForeground() const { return _foreground; }

    // Full screen at the desktop's resolution, or back to the window at the size it had; F11
    // and Alt+Enter switch it. The frame size follows what the surface became: where the
    // window system does not follow (the offscreen driver, an X server without a window
    // manager), the request is kept and the picture stays the window's.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const { return _fullscreen; }

    void swapBuffers();

private:
    // The window, its context and its input, kept out of this header.
    struct Window;

    GLView();
    bool init(const std::string& name, int width, int height, bool fullscreen);
    void setForeground(bool foreground);

    std::string _name;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    LifecycleListener _lifecycle;
    bool _foreground = true;
    bool _quitRequested = false;
    bool _fullscreen = false;
};

}  // namespace engine

#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/platform/InputMapper.h"
#include "engine/render/GL.h"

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
// Its events reach the engine through pollEvents.
class GLView : public Ref {
public:
    // Called with false when the application leaves the foreground, true when it comes back.
    using LifecycleListener = std::function<void(bool foreground)>;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // Null, with a log line, when no window or context can be had. Size in window points.
    static GLView* create(const std::string& name, int width, int height, bool fullscreen = false);
    ~GLView() override;

    const std::string& getViewName() const { return _name; }
    // The drawable size in pixels.
    Size getFrameSize() const;
    GLFlavour getFlavour() const { return getGLFlavour(); }
    Renderer* getRenderer() const { return _renderer.get(); }
    SDL_Window* getWindow() const { return _window; }

    // Handles every waiting event: input goes to the Director's dispatcher, size changes to
    // the resolution policy, focus and minimising to the lifecycle listener (once per change).
    void pollEvents();
    void handleEvent(const SDL_Event& event);
    // Whether the last poll brought a request to quit (the window closed).
    bool isQuitRequested() const { return _quitRequested; }
    void setLifecycleListener(LifecycleListener listener) { _lifecycle = std::move(listener); }
    bool isInForeground() const { return _foreground; }

    void swapBuffers();
    // The frame drawn last, before it is swapped away, as a PNG.
    bool saveScreenshot(const std::string& path);

private:
    GLView() = default;
    bool init(const std::string& name, int width, int height, bool fullscreen);
    bool createWindowAndContext(bool gles, int width, int height, bool fullscreen);
    void destroyWindow();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void setForeground(bool foreground);

    std::string _name;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::unique_ptr<Renderer> _renderer;
    InputMapper _input;
    LifecycleListener _lifecycle;
    bool _foreground = true;
    bool _quitRequested = false;
};

}  // namespace engine

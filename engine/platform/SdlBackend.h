#pragma once

#include "engine/platform/ViewBackend.h"

namespace engine {

struct SdlWindowOptions {
    // In window points.
    int width = 960;
    int height = 720;
    bool fullscreen = false;
    // SDL's offscreen video driver: a real context with no window on any screen.
    bool offscreen = false;
};

// The desktop's platform: an SDL window with a GL context (a GLView), SDL's event queue, its
// performance counter and its delay. Under SDL's offscreen driver the window is on no screen
// but the context is real, so frames are drawn and can be saved; that driver is taken only
// when asked for, never as a silent stand-in for a missing display.
class SdlBackend : public ViewBackend {
public:
    explicit SdlBackend(const SdlWindowOptions& window = SdlWindowOptions());
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* getName() const override { return "sdl"; }
    bool openView(const std::string& name) override;
    void pollEvents() override;
    bool isQuitRequested() const override { return _quitRequested; }
    double getTime() const override;
    void sleep(double seconds) override;
    void present() override;

private:
    SdlWindowOptions _window;
    bool _quitRequested = false;
};

}  // namespace engine

#pragma once

#include "engine/base/Size.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

// No window, no GL, no events: frames are stepped and never drawn. Its clock is virtual and
// moves only when a frame is shown (by the Director's frame interval) or when the loop sleeps,
// so a headless run steps every frame by exactly the interval however fast it goes.
class HeadlessBackend : public PlatformBackend {
public:
    static constexpr float kDefaultWidth = 1920.0f;
    static constexpr float kDefaultHeight = 1440.0f;

    // `frameSize` in pixels stands in for the window's drawable size.
    explicit HeadlessBackend(const Size& frameSize = Size(kDefaultWidth, kDefaultHeight));

    const char* getName() const override { return "headless"; }
    bool openView(const std::string& name) override;
    void pollEvents() override {}
    bool isQuitRequested() const override { return false; }
    double getTime() const override { return _time; }
    void sleep(double seconds) override;
    void present() override;
    bool saveScreenshot(const std::string& path) override;
    void setLifecycleListener(LifecycleListener listener) override;

    // Calls the lifecycle listener as a real platform does when the application leaves
    // (false) or regains (true) the foreground.
    void simulateForeground(bool foreground);

private:
    Size _frameSize;
    double _time = 0.0;
    LifecycleListener _lifecycle;
};

}  // namespace engine

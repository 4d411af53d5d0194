#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// What the run loop needs of the platform: a view to draw into, events, a clock and a way to
// wait, and showing a finished frame. The SDL backend has a window and a GL context; the
// headless one has neither and a virtual clock, so tests and headless runs step frames through
// the same loop as the game. One backend serves the process, chosen at start-up.
class PlatformBackend {
public:
    // Called with false when the application leaves the foreground, true when it comes back.
    using LifecycleListener = std::function<void(bool foreground)>;

    // The process's backend: the one chosen at start-up, or a headless one made on first use.
    static PlatformBackend* getInstance();
    // Puts `backend` in place of the process's backend; null goes back to headless.
    static void setInstance(std::unique_ptr<PlatformBackend> backend);

    virtual ~PlatformBackend() = default;

    // "sdl", "web" or "headless", for logs.
    virtual const char* getName() const = 0;
    // Gives the Director a view to draw into when it has none: the SDL backend opens its
    // window, named `name`, with GLView's context attributes. A headless backend opens nothing
    // and gives the Director its frame size. False when a window was wanted and none could be
    // had.
    virtual bool openView(const std::string& name) = 0;
    // Delivers the waiting input and window events.
    virtual void pollEvents() = 0;
    // Whether the last poll brought a request to quit (the window closed).
    virtual bool isQuitRequested() const = 0;
    // Seconds on a steady clock.
    virtual double getTime() const = 0;
    virtual void sleep(double seconds) = 0;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // The frame drawn last, before it is shown, as a PNG; false when there is none to save.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual void setLifecycleListener(LifecycleListener listener) = 0;
    // Calls `frame` until it returns false. Here the frames run to the end before this
    // returns; a browser's backend must hand control back to the page between frames, so it
    // keeps `frame` and returns at once.
    virtual void runFrames(std::function<bool()> frame);

private:
    static std::unique_ptr<PlatformBackend>& instance();
};

}  // namespace engine

#pragma once

#include "engine/platform/RunLoop.h"

namespace engine {

class PlatformBackend;

// The game's side of the life cycle. A game derives from it and fills in the three entries;
// `run` then steps frames through the run loop on the process's platform backend until the
// window closes, the Director is told to end, or the frame limit is reached.
class Application {
public:
    using RunOptions = RunLoop::Options;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process, or null before it is made.
    static Application* getInstance();

    // Start-up: prepares the display and runs the first scene; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Start-up, then frames; the process's exit status, which is not 0 when start-up failed or
    // the screenshot could not be saved.
    int run(const RunOptions& options);
    // Routes the backend's focus changes to the background and foreground entries.
    void attachBackend(PlatformBackend* backend);
};

}  // namespace engine

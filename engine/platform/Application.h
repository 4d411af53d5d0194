#pragma once

#include <string>

namespace engine {

class GLView;

// The game's side of the life cycle. A game derives from it and fills in the three entries;
// `run` then drives frames at the Director's animation interval until the window closes, the
// Director is told to end, or the frame limit is reached.
class Application {
public:
    struct RunOptions {
        // 0 runs until something ends the loop.
        unsigned long long maxFrames = 0;
        // Every frame steps exactly the animation interval instead of the time that passed.
        bool fixedDt = false;
        // Frames follow one another without waiting for the interval (nobody watches).
        bool unpaced = false;
        // Where the last frame goes as a PNG; empty for none.
        std::string screenshotPath;
    };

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
    // Routes the view's focus changes to the background and foreground entries.
    void attachView(GLView* view);

private:
    // Events, then frame number `frame` (from 1); false when the run ends after it.
    bool runFrame(const RunOptions& options, double dt, unsigned long long frame);

    int _status = 0;
};

}  // namespace engine

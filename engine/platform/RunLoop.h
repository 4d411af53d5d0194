#pragma once

#include <functional>
#include <string>

namespace engine {

// Frames as the game, headless runs and the tests all step them: the platform backend's
// events, the Director's frame (while the host animates), then the picture shown, paced on the
// backend's clock.
class RunLoop {
public:
    struct Options {
        // 0 runs until something ends the loop.
        unsigned long long maxFrames = 0;
        // Every frame steps exactly the animation interval instead of the time that passed.
        bool fixedDt = false;
        // Frames follow one another without waiting for the interval (nobody watches).
        bool unpaced = false;
        // Where the last frame goes as a PNG; empty for none.
        std::string screenshotPath;
        // When given, the time each frame steps, from the time it would step (a replay steps
        // the frames it recorded).
        std::function<double(double)> frameTime;
    };

    // Frames until the window closes, the Director is told to end, or the frame limit is
    // reached; the exit status, 1 when the screenshot could not be saved. In a browser it
    // returns at once, with 0, and the page runs the frames.
    static int run(const Options& options);
    // One frame of `dt` seconds, shown.
    static void step(double dt);

private:
    struct Frames;

    // Events, then the Director's frame.
    static void advance(double dt);
};

}  // namespace engine

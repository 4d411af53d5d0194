#include "engine/platform/RunLoop.h"

#include <algorithm>
#include <memory>

#include "engine/platform/PlatformBackend.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// A frame that took longer (a stall, a debugger) steps at most this much, so the world does
// not leap.
constexpr double kLongestStep = 0.25;

}  // namespace

// What the frames of one run carry from one to the next.
struct RunLoop::Frames {
    explicit Frames(const Options& runOptions) : options(runOptions) {}

    // One frame, shown; false when it was the last.
    bool next();

    Options options;
    unsigned long long frame = 0;
    double last = 0.0;
    int status = 0;
};

void RunLoop::advance(double dt) {
    PlatformBackend::getInstance()->pollEvents();
    Director* director = Director::getInstance();
    if (director->isAnimating()) {
        director->mainLoop(static_cast<float>(dt));
    }
}

void RunLoop::step(double dt) {
    advance(dt);
    PlatformBackend::getInstance()->present();
}

bool RunLoop::Frames::next() {
    PlatformBackend* backend = PlatformBackend::getInstance();
    Director* director = Director::getInstance();
    ++frame;
    double interval = director->getAnimationInterval();
    double start = backend->getTime();
    double dt = options.fixedDt ? interval : std::min(start - last, kLongestStep);
    if (options.frameTime) {
        dt = options.frameTime(dt);
    }
    last = start;
    advance(dt);
    bool lastFrame = backend->isQuitRequested() || director->isEndRequested() ||
                     (options.maxFrames > 0 && frame >= options.maxFrames);
    if (lastFrame && !options.screenshotPath.empty() &&
        !backend->saveScreenshot(options.screenshotPath)) {
        status = 1;
    }
    backend->present();
    if (lastFrame) {
        return false;
    }
    if (!options.unpaced) {
        backend->sleep(interval - (backend->getTime() - start));
    }
    return true;
}

int RunLoop::run(const Options& options) {
    PlatformBackend* backend = PlatformBackend::getInstance();
    // Shared with the frames, which in a browser go on after this returns.
    auto frames = std::make_shared<Frames>(options);
    // The first frame steps one interval, as if a frame had just gone by.
    frames->last = backend->getTime() - Director::getInstance()->getAnimationInterval();
    backend->runFrames([frames] { return frames->next(); });
    return frames->status;
}

}  // namespace engine

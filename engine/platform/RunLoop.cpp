#include "engine/platform/RunLoop.h"

#include <algorithm>

#include "engine/platform/PlatformBackend.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// A frame that took longer (a stall, a debugger) steps at most this much, so the world does
// not leap.
constexpr double kLongestStep = 0.25;

}  // namespace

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

int RunLoop::run(const Options& options) {
    PlatformBackend* backend = PlatformBackend::getInstance();
    Director* director = Director::getInstance();
    int status = 0;
    // The first frame steps one interval, as if a frame had just gone by.
    double last = backend->getTime() - director->getAnimationInterval();
    for (unsigned long long frame = 1;; ++frame) {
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
            return status;
        }
        if (!options.unpaced) {
            backend->sleep(interval - (backend->getTime() - start));
        }
    }
}

}  // namespace engine

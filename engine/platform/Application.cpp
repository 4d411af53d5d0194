#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

Application*& current() {
    static Application* application = nullptr;
    return application;
}

// A frame that took longer (a stall, a debugger) steps at most this much, so the world does
// not leap.
constexpr double kLongestStep = 0.25;

}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    if (current() == this) {
        current() = nullptr;
    }
}

Application* Application::getInstance() {
    return current();
}

void Application::attachView(GLView* view) {
    if (view == nullptr) {
        return;
    }
    view->setLifecycleListener([this](bool foreground) {
        if (foreground) {
            applicationWillEnterForeground();
        } else {
            applicationDidEnterBackground();
        }
    });
}

int Application::run(const RunOptions& options) {
    if (!applicationDidFinishLaunching()) {
        logError("Application: start-up failed");
        return 1;
    }
    _status = 0;
    Director* director = Director::getInstance();
    attachView(dynamic_cast<GLView*>(director->getOpenGLView()));
    Uint64 last = SDL_GetPerformanceCounter();
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (unsigned long long frame = 1;; ++frame) {
        double interval = director->getAnimationInterval();
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        double dt = options.fixedDt ? interval : std::min(elapsed, kLongestStep);
        if (!runFrame(options, dt, frame)) {
            break;
        }
        if (!options.unpaced) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (spent < interval) {
                SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
            }
        }
    }
    return _status;
}

bool Application::runFrame(const RunOptions& options, double dt, unsigned long long frame) {
    Director* director = Director::getInstance();
    auto* view = dynamic_cast<GLView*>(director->getOpenGLView());
    if (view != nullptr) {
        view->pollEvents();
    }
    if (director->isAnimating()) {
        director->mainLoop(static_cast<float>(dt));
    }
    bool quit = view != nullptr && view->isQuitRequested();
    bool last =
        quit || director->isEndRequested() || (options.maxFrames > 0 && frame >= options.maxFrames);
    if (view != nullptr) {
        if (last && !options.screenshotPath.empty() &&
            !view->saveScreenshot(options.screenshotPath)) {
            _status = 1;
        }
        view->swapBuffers();
    }
    return !last;
}

}  // namespace engine

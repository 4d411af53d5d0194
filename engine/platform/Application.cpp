/*
 * Keeps the one current application and runs its start-up before the run loop. The constructor
 * registers the object, and `run` passes on the loop's result, or returns 1 without entering the
 * loop if start-up fails.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace {

Application*& current() {
    static Application* application = nullptr;
    return application;
}

}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    if (current() == this) {
        current() = nullptr;
        // The listener captures a raw `this`, so it must not outlive the application.
        PlatformBackend::getInstance()->setLifecycleListener(nullptr);
    }
}

Application* Application::getInstance() {
    return current();
}

void Application::attachBackend(PlatformBackend* backend) {
    if (backend == nullptr) {
        return;
    }
    backend->setLifecycleListener([this](bool foreground) {
        if (foreground) {
            applicationWillEnterForeground();
        } else {
            applicationDidEnterBackground();
        }
    });
}

int Application::run(const RunOptions& options) {
    PlatformBackend* backend = PlatformBackend::getInstance();
    if (!applicationDidFinishLaunching()) {
        logError("Application: start-up failed");
        return 1;
    }
    // Attached only after start-up succeeds, so this listener brings no focus change to a
    // half-prepared game.
    attachBackend(backend);
    return RunLoop::run(options);
}

}  // namespace engine

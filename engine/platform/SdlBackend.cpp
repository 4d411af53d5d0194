#include "engine/platform/SdlBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/event/TextInput.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

SdlBackend::SdlBackend(const SdlWindowOptions& window) : _window(window) {
    if (window.offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    TextInput::setPlatformSwitch([](bool active) {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            return;
        }
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
}

SdlBackend::~SdlBackend() {
    TextInput::setPlatformSwitch(nullptr);
}

bool SdlBackend::openView(const std::string& name) {
    Director* director = Director::getInstance();
    if (director->getOpenGLView() != nullptr) {
        return true;
    }
    GLView* opened = GLView::create(name, _window.width, _window.height, _window.fullscreen);
    if (opened == nullptr) {
        return false;
    }
    // With no display SDL settles for a driver that shows nothing; a window nobody can see
    // is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver != nullptr &&
                     (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !_window.offscreen) {
        log("SdlBackend: no display: SDL could only use its %s driver", driver);
        return false;
    }
    director->setOpenGLView(opened);
    return true;
}

void SdlBackend::pollEvents() {
    if (GLView* installed = view()) {
        installed->pollEvents();
        _quitRequested = installed->isQuitRequested();
        return;
    }
    // Without a window only a quit can mean anything.
    _quitRequested = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        _quitRequested = _quitRequested || event.type == SDL_QUIT;
    }
}

double SdlBackend::getTime() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::sleep(double seconds) {
    if (seconds > 0.0) {
        SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
    }
}

void SdlBackend::present() {
    GLView* installed = view();
    if (installed == nullptr) {
        return;
    }
    installed->swapBuffers();
    // No screen paces an offscreen window's swaps, and a software GL queues every frame it is
    // handed, each with its own copy of the picture: waiting for the frame keeps one in flight
    // where a long run would otherwise pile up thousands.
    if (_window.offscreen && installed->getRenderer() != nullptr) {
        installed->getRenderer()->finish();
    }
}

}  // namespace engine

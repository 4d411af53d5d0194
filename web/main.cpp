// The browser's program: the game on the page's canvas, its frames called by the browser. The
// page (index.html, loader.js) fetches this program and its packed resources, and reads the
// game's state through korvane_state for its tests.
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "ReplayViewer.h"
#include "WebHost.h"
#include "app/HostCalls.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WebBackend.h"
#include "flow/GameApplication.h"
#include "flow/ScreenReport.h"
#include "replay/ReplayRecorder.h"

// The page's answers: it shows the game, or says that this browser cannot draw it.
EM_JS(void, korvane_page_started, (), {
    if (typeof Module['onGameStarted'] == 'function') {
        Module['onGameStarted']();
    }
});
EM_JS(void, korvane_page_no_webgl, (), {
    if (typeof Module['onNoWebGL'] == 'function') {
        Module['onNoWebGL']();
    }
});

namespace {

// Where the page packs the resources.
constexpr const char* kResources = "/Resources";

}  // namespace

// The game as the page's tests see it, as JSON (see ScreenReport): the scene, the panel on top,
// the saves, the player's tank and shots, and what a finger can press, in the canvas's pixels.
extern "C" EMSCRIPTEN_KEEPALIVE const char* korvane_state() {
    static std::string state;
    state = ScreenReport::toJson();
    return state.c_str();
}

int main(int argc, char** argv) {
    HostCalls::setHost(std::make_unique<WebHost>());
    engine::FileUtils::getInstance()->setSearchPaths({kResources});
    // Like the desktop's, the page plays a recorded battle once the home scene shows, and says
    // at its end how the final state's digest compares with the recorded one.
    static ReplayViewer viewer;
    const bool replaying = argc == 3 && std::string(argv[1]) == "--replay";
    if (replaying) {
        if (!viewer.load(argv[2], std::cerr)) {
            return 1;
        }
        // What the replayed battle books must not reach the player's saves.
        engine::UserDefault::setMemoryOnly(true);
    } else {
        ReplayRecorder::getInstance()->setKeptFolder(
            engine::FileUtils::getInstance()->getWritablePath() + "replays");
    }

    engine::GLView::setGLContextAttrs(GameApplication::contextAttrs());
    auto backend = std::make_unique<engine::WebBackend>();
    engine::PlatformBackend* platform = backend.get();
    engine::PlatformBackend::setInstance(std::move(backend));
    if (!platform->openView("Korvane")) {
        korvane_page_no_webgl();
        return 1;
    }
    engine::Application::RunOptions run;
    if (replaying) {
        run.frameTime = [](double measured) { return viewer.frameTime(measured); };
    }
    // The game lives as long as the page: the browser calls its frames after main returns.
    auto* application = new GameApplication();
    application->run(run);
    korvane_page_started();
    return 0;
}

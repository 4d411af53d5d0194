/*
 * Answers the game's calls to its host by method name alone; the class path and the arguments are
 * not used. A known method gets a number, any other an empty optional. The quit alert holds the
 * caller until the player has answered, and ends the director on a yes or where there is no window
 * to ask over.
 */
#include "DesktopHost.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace {

constexpr int kQuitButton = 1;

// A window under SDL's offscreen driver is not on any screen, so nobody could answer there.
bool isOnScreen(const engine::GLView* view) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL gives a null driver name while video is not initialised, and strcmp must not be handed
    // that.
    return view != nullptr && view->getWindowID() != 0 &&
           (driver == nullptr || std::strcmp(driver, "offscreen") != 0);
}

// True when the player chose to quit; also when no dialog could be shown.
bool confirmQuit(SDL_Window* window) {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Keep playing"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kQuitButton, "Quit"},
    };
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = window;
    box.title = "Korvane";
    box.message = "Quit the game?";
    box.numbuttons = SDL_arraysize(buttons);
    box.buttons = buttons;
    int chosen = 0;
    // A dialog that fails counts as a yes, or the player's wish to quit would be lost.
    if (SDL_ShowMessageBox(&box, &chosen) < 0) {
        return true;
    }
    // Closing the box without a button gives -1 in SDL, so the game goes on.
    return chosen == kQuitButton;
}

}  // namespace

std::optional<int> DesktopHost::call(const std::string& /*classPath*/, const std::string& method,
                                     const HostArguments& /*arguments*/) {
    if (method == "CanPlayNativeAd") {
        return 0;
    }
    if (method == "OpenQuitAlert") {
        openQuitAlert();
        return 0;
    }
    if (method == "ShareHandle") {
        return copyShareLine();
    }
    // Not the same as 0, which is an answer.
    return std::nullopt;
}

int DesktopHost::copyShareLine() {
    // SDL reports success as 0, while this method answers 1 for it.
    if (SDL_SetClipboardText(kShareLine) != 0) {
        engine::log("DesktopHost: cannot put the share line on the clipboard: %s", SDL_GetError());
        return 0;
    }
    return 1;
}

void DesktopHost::openQuitAlert() {
    engine::Director* director = engine::Director::getInstance();
    auto* view = dynamic_cast<engine::GLView*>(director->getOpenGLView());
    // The order matters: isOnScreen rules out a null view before its window id is read.
    if (!isOnScreen(view) || confirmQuit(SDL_GetWindowFromID(view->getWindowID()))) {
        director->end();
    }
}

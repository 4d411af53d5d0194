/*
 * Keeps one process-wide pointer to the focused receiver and switches SDL's text input on and off
 * with it.
 */
#include "engine/platform/TextInput.h"

#include <SDL.h>

namespace engine {

namespace {

TextInputReceiver*& focused() {
    static TextInputReceiver* receiver = nullptr;
    return receiver;
}

}  // namespace

void TextInput::attach(TextInputReceiver* receiver) {
    focused() = receiver;
    // Without SDL's video subsystem the focus is still recorded, but SDL is left alone.
    if (receiver != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StartTextInput();
    }
}

void TextInput::detach(TextInputReceiver* receiver) {
    // A field that has already lost the focus cannot switch off its successor's input.
    if (receiver == nullptr || focused() != receiver) {
        return;
    }
    focused() = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

TextInputReceiver* TextInput::getFocused() {
    return focused();
}

}  // namespace engine

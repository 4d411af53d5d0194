/*
 * Keeps the focused receiver and the platform's switch in function-local statics, and calls the
 * switch, when one is installed, as focus is taken or given up.
 */
#include "engine/event/TextInput.h"

#include <utility>

namespace engine {

namespace {

TextInputReceiver*& focused() {
    static TextInputReceiver* receiver = nullptr;
    return receiver;
}

TextInput::Switch& platformSwitch() {
    static TextInput::Switch installed;
    return installed;
}

void switchPlatform(bool active) {
    if (platformSwitch()) {
        platformSwitch()(active);
    }
}

}  // namespace

void TextInput::attach(TextInputReceiver* receiver) {
    focused() = receiver;
    if (receiver != nullptr) {
        switchPlatform(true);
    }
}

void TextInput::detach(TextInputReceiver* receiver) {
    // A field that has already lost the focus to another can still detach without stopping the new
    // one's input.
    if (receiver == nullptr || focused() != receiver) {
        return;
    }
    focused() = nullptr;
    switchPlatform(false);
}

TextInputReceiver* TextInput::getFocused() {
    return focused();
}

void TextInput::setPlatformSwitch(Switch newSwitch) {
    platformSwitch() = std::move(newSwitch);
}

}  // namespace engine

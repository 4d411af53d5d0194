#pragma once

#include <functional>
#include <string>

namespace engine {

// What a text field implements to receive typed text while it has the keyboard focus.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    // UTF-8 as the platform's input method composed it; "\n" for the Enter key.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
};

// The one receiver that has the keyboard focus, if any. Attaching starts the platform's text
// input (an on-screen keyboard where there is one); detaching the focused receiver stops it.
class TextInput {
public:
    // How the platform switches its text input on (true) and off; none headless.
    using Switch = std::function<void(bool active)>;

    static void attach(TextInputReceiver* receiver);
    // Does nothing unless `receiver` is the focused one.
    static void detach(TextInputReceiver* receiver);
    static TextInputReceiver* getFocused();

    // The platform backend installs its switch when it starts and removes it (empty) when it ends.
    static void setPlatformSwitch(Switch platformSwitch);
};

}  // namespace engine

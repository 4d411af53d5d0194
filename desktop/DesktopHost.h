#pragma once

#include "app/Host.h"

// The desktop program's side of the host bridge. A desktop build shows no ads and has no store
// to rate in or share from: it answers only the native-ad check (never) and the quit dialog.
class DesktopHost : public Host {
public:
    std::optional<int> call(const std::string& classPath, const std::string& method,
                            const HostArguments& arguments) override;

private:
    // Asks the player over the window; with no window to ask over, the game just ends.
    static void openQuitAlert();
};

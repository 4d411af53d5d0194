#pragma once

#include "app/Host.h"

// The desktop program's side of the host bridge. A desktop build shows no ads and has no store
// to rate in: it answers the native-ad check (never), the quit dialog, and sharing, for which
// it puts a line about the game on the clipboard.
class DesktopHost : public Host {
public:
    std::optional<int> call(const std::string& classPath, const std::string& method,
                            const HostArguments& arguments) override;

    // What sharing puts on the clipboard.
    static constexpr const char* kShareLine =
        "Korvane: a top-down tank battle game. Drive, fire and climb the ranking against nine "
        "bots, or clear forty stages for medals.";

private:
    // Answers 1 when the line is on the clipboard.
    static int copyShareLine();
    // Asks the player over the window; with no window to ask over, the game just ends.
    static void openQuitAlert();
};

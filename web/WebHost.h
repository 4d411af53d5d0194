#pragma once

#include "app/Host.h"

// The browser page's side of the host bridge. A page shows no ads, has no store to rate in and
// is never quit (its tab is closed): it answers the native-ad check (never), passes over the
// quit dialog, and shares through the browser's share sheet where there is one, or puts a line
// about the game on the clipboard.
class WebHost : public Host {
public:
    std::optional<int> call(const std::string& classPath, const std::string& method,
                            const HostArguments& arguments) override;
};

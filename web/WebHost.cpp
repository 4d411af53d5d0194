#include "WebHost.h"

#include <emscripten/emscripten.h>

#include "engine/base/Log.h"

// 1 when the browser took the line: its share sheet opens, or the clipboard will get it.
EM_JS(int, korvane_share, (), {
    var line = 'Korvane: a top-down tank battle game. Drive, fire and climb the ranking against ' +
               'nine bots, or clear forty stages for medals.';
    if (navigator.share) {
        navigator.share({title : 'Korvane', text : line, url : location.href}).catch(function(){});
        return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(line).catch(function(){});
        return 1;
    }
    return 0;
});

std::optional<int> WebHost::call(const std::string& /*classPath*/, const std::string& method,
                                 const HostArguments& /*arguments*/) {
    if (method == "CanPlayNativeAd") {
        return 0;
    }
    if (method == "OpenQuitAlert") {
        // A page that ended its frames would leave a still picture; the player closes the tab.
        engine::log("WebHost: a page is not quit; the game goes on");
        return 0;
    }
    if (method == "ShareHandle") {
        return korvane_share();
    }
    return std::nullopt;
}

// Feeds arbitrary bytes to the bitmap-font reader: it must answer with a font or nothing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/2d/BMFontConfiguration.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceGameLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto font = engine::BMFontConfiguration::parse(text, "fonts/fuzz.fnt");
    if (font) {
        for (const auto& entry : font->glyphs) {
            if (static_cast<size_t>(entry.second.page) >= font->pages.size()) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

/*
 * Helpers for splitting, trimming and converting text, shuffling an array, reading the clock and
 * greying sprites. The trimmers and the shuffle change their argument in place. The one shared
 * object, the grey shader program, lives in the engine's program cache, where grayProgram looks
 * before building it for graySprite.
 */
#include "data/Util.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/2d/Sprite.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

namespace {

constexpr const char* kGrayProgramName = "gray_program";

bool isSpace(char c) {
    // isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
    // signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

void Util::splitString(const std::string& text, char separator, std::vector<std::string>& out) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            out.push_back(text.substr(start, end - start));
        }
        // Steps past the separator, or to size + 1 after the last piece, which ends the loop.
        start = end + 1;
    }
}

std::string& Util::Ltrim(std::string& text) {
    size_t first = 0;
    while (first < text.size() && isSpace(text[first])) {
        ++first;
    }
    text.erase(0, first);
    return text;
}

std::string& Util::Rtrim(std::string& text) {
    size_t end = text.size();
    while (end > 0 && isSpace(text[end - 1])) {
        --end;
    }
    text.erase(end);
    return text;
}

std::string& Util::Trim(std::string& text) {
    return Rtrim(Ltrim(text));
}

void Util::RandomIntArray(int* values, int n) {
    // For n = 5 the positions 0, 1 and 2 are swapped; later ones move only as random partners.
    for (int i = 0; n > 0 && i <= n / 2; ++i) {
        std::swap(values[i], values[engine::random(0, n - 1)]);
    }
}

int64_t Util::GetCurrentTime() {
    return engine::Clock::nowMillis();
}

std::string Util::ParseSecToString(long seconds) {
    long withinHour = seconds % 3600;
    char text[48];
    std::snprintf(text, sizeof text, "%02ld:%02ld", withinHour / 60, withinHour % 60);
    return text;
}

int Util::toInt(const std::string& text) {
    // Where long is 32 bits strtol has already saturated; where it is wider, the checks below turn
    // 3000000000 into INT_MAX.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

engine::Sprite* Util::graySprite(engine::Sprite* sprite) {
    if (sprite == nullptr) {
        return nullptr;
    }
    if (engine::GLProgram* program = grayProgram()) {
        sprite->setGLProgram(program);
    }
    return sprite;
}

engine::GLProgram* Util::grayProgram() {
    engine::GLProgramCache* cache = engine::GLProgramCache::getInstance();
    if (engine::GLProgram* built = cache->getGLProgram(kGrayProgramName)) {
        return built;
    }
    engine::GLProgram* program =
        engine::GLProgram::createWithFilenames("res/gray.vsh", "res/gray.fsh");
    if (program == nullptr) {
        engine::log(
            "graySprite: the grey shader res/gray.vsh, res/gray.fsh cannot be built; the "
            "wreck keeps its colours");
        // A failed build is not cached, so the next call tries again.
        return nullptr;
    }
    cache->addGLProgram(program, kGrayProgramName);
    return program;
}

#pragma once

// What a benchmark over the game's world sets up first: a data folder of its own in place of
// the player's saves, a quiet log and silent sound, and the build's content loaded. The folder
// goes with it.

#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "ScriptedBattle.h"
#include "engine/base/Log.h"
#include "engine/platform/SilentAudioEngine.h"

class HeadlessWorld {
public:
    HeadlessWorld() {
        std::string data =
            (std::filesystem::temp_directory_path() / "korvane-bench-XXXXXX").string();
        if (mkdtemp(data.data()) == nullptr) {
            std::perror("mkdtemp");
            return;
        }
        _data = data;
        setenv("KORVANE_DATA_DIR", data.c_str(), 1);
        engine::setLogPrinting(false);
        engine::AudioEngine::setInstance(std::make_unique<engine::SilentAudioEngine>());
        _ready = ScriptedBattle::loadContent(KORVANE_RESOURCES);
        if (!_ready) {
            std::fprintf(stderr, "the game's resources are missing in %s\n", KORVANE_RESOURCES);
        }
    }
    ~HeadlessWorld() {
        if (!_data.empty()) {
            std::filesystem::remove_all(_data);
        }
    }
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    bool isReady() const { return _ready; }

private:
    std::string _data;
    bool _ready = false;
};

// This thread's processor time, which a busy machine's other work does not inflate.
inline double threadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"

// The game logs every rejected input, often with the whole input in the line; at fuzzing
// speed that floods the output. libFuzzer's -close_fd_mask=2 silences stderr but keeps its own
// reports and the sanitizers' on a copy, so every target adds it before the flags are read.
inline void silenceGameLogs(int* argc, char*** argv) {
    static std::string flag = "-close_fd_mask=2";
    static char** extended = new char*[static_cast<size_t>(*argc) + 2];
    for (int i = 0; i < *argc; ++i) {
        extended[i] = (*argv)[i];
    }
    extended[*argc] = flag.data();
    extended[*argc + 1] = nullptr;
    ++*argc;
    *argv = extended;
}

// A private resource root for targets that read through the file utility.
inline std::filesystem::path makeResourceRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvane-fuzz-XXXXXX").string();
    std::filesystem::path root = mkdtemp(pattern.data());
    engine::FileUtils::getInstance()->setSearchPaths({root.string()});
    return root;
}

inline void writeFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

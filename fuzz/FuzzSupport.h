#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

// The game logs every rejected input, often with the whole input in the line; at fuzzing
// speed that would flood the output, so the targets keep the log quiet.
inline void silenceGameLogs() {
    engine::setLogPrinting(false);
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

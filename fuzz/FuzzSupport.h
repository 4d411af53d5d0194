#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// libFuzzer tries no input longer than its largest seed, or 4,096 bytes when the seeds are
// smaller; a reader whose faults lie in large files (deep nesting, many records) asks for
// `bytes` from LLVMFuzzerInitialize, unless the command line sets -max_len itself.
inline void allowInputsUpTo(int* argc, char*** argv, size_t bytes) {
    static std::vector<char*> arguments;
    static std::string flag;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) {
            return;
        }
    }
    flag = "-max_len=" + std::to_string(bytes);
    arguments.assign(*argv, *argv + *argc);
    arguments.insert(arguments.begin() + 1, flag.data());
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

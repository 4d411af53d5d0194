/*
 * Runs the content generator once more into a scratch folder and compares each file found there,
 * byte for byte, with the one of the same relative path among the resources.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ResourceFiles.h"

namespace fs = std::filesystem;

namespace {
std::string bytesOf(const fs::path& p) {
    std::ifstream file(p, std::ios::binary);
    std::stringstream s;
    s << file.rdbuf();
    return s.str();
}
}  // namespace

// A second run of the generator must write exactly the bytes of the build's own run.
TEST(Determinism, ASecondGeneratorRunWritesTheSameBytes) {
    // The process id keeps test runs at the same time apart; removing the folder first clears what
    // an earlier run with the same id may have left.
    const fs::path out =
        fs::temp_directory_path() / ("korvane-content-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out / "fonts");
    fs::copy_file(content::resourcePath("fonts/red.ttf"), out / "fonts/red.ttf");
    // Both paths are quoted so that spaces in them survive the shell.
    const std::string command =
        std::string("\"") + KORVANE_CONTENTGEN + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        EXPECT_EQ(bytesOf(entry.path()), bytesOf(content::resourcePath(relative.string())));
        ++compared;
    }
    // Without a minimum, an output folder with hardly any files would pass unnoticed.
    EXPECT_GT(compared, 20);
    fs::remove_all(out);
}

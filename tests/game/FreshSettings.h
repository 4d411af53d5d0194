#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/UserDefault.h"

// An empty settings store of the running test's own, so that test cases running side by side
// never share a database.
class FreshSettings {
public:
    FreshSettings() {
        const char* saved = std::getenv("KORVANE_DATA_DIR");
        _previous = saved ? saved : "";
        // A parameterised case is named "Case/Parameter", which as a path made a folder inside
        // another and left the outer one behind.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        _folder = std::filesystem::temp_directory_path() /
                  ("korvane-game-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(_folder);
        setenv("KORVANE_DATA_DIR", _folder.c_str(), 1);
        engine::UserDefault::destroyInstance();
    }
    ~FreshSettings() {
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(_folder);
        if (_previous.empty()) {
            unsetenv("KORVANE_DATA_DIR");
        } else {
            setenv("KORVANE_DATA_DIR", _previous.c_str(), 1);
        }
    }
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

    engine::UserDefault* store() const { return engine::UserDefault::getInstance(); }
    // Closes the database, as quitting the game would; the next use opens it again.
    void reopen() const { engine::UserDefault::destroyInstance(); }

private:
    std::filesystem::path _folder;
    std::string _previous;
};

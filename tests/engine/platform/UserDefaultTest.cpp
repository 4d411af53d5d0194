#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace fs = std::filesystem;
using engine::UserDefault;

namespace {

// Each test gets an empty data folder of its own.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* saved = std::getenv("KORVANE_DATA_DIR");
        previous = saved ? saved : "";
        folder = fs::temp_directory_path() /
                 ("korvane-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        setenv("KORVANE_DATA_DIR", folder.c_str(), 1);
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        fs::remove_all(folder);
        if (previous.empty()) {
            unsetenv("KORVANE_DATA_DIR");
        } else {
            setenv("KORVANE_DATA_DIR", previous.c_str(), 1);
        }
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    static void reopen() { UserDefault::destroyInstance(); }

    fs::path folder;
    std::string previous;
};

TEST_F(UserDefaultTest, EveryTypeRoundTripsAndSurvivesReopening) {
    const std::vector<uint8_t> bytes = {0x00, 0xff, 0x10, 0x00, 0x7f};
    store()->setIntegerForKey("tank_db_curLevel", -12);
    store()->setFloatForKey("tank_db_volume", 0.25f);
    store()->setBoolForKey("record_show_poprate", false);
    store()->setStringForKey("tank_db_name", "坦克 Ace");
    store()->setDataForKey("tank_db_coin", bytes);
    store()->flush();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "same run" : "reopened");
        EXPECT_EQ(store()->getIntegerForKey("tank_db_curLevel", 1), -12);
        EXPECT_FLOAT_EQ(store()->getFloatForKey("tank_db_volume", 1.0f), 0.25f);
        EXPECT_FALSE(store()->getBoolForKey("record_show_poprate", true));
        EXPECT_EQ(store()->getStringForKey("tank_db_name", ""), "坦克 Ace");
        EXPECT_EQ(store()->getDataForKey("tank_db_coin"), bytes);
        reopen();
    }
    EXPECT_TRUE(fs::exists(folder / UserDefault::kFileName));
}

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaultsAndDeletedKeysAreGone) {
    EXPECT_EQ(store()->getIntegerForKey("none", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("none", true));
    EXPECT_EQ(store()->getStringForKey("none", "dflt"), "dflt");
    EXPECT_EQ(store()->getDataForKey("none", {1, 2}), (std::vector<uint8_t>{1, 2}));
    store()->setIntegerForKey("gone", 3);
    store()->deleteValueForKey("gone");
    EXPECT_FALSE(store()->hasKey("gone"));
    EXPECT_EQ(store()->getIntegerForKey("gone", 9), 9);
}

TEST_F(UserDefaultTest, AProcessKilledRightAfterASetterLosesNothing) {
    std::mt19937 rng(2026);
    for (int trial = 0; trial < 12; ++trial) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            UserDefault::destroyInstance();
            for (int i = 0;; ++i) {
                UserDefault::getInstance()->setIntegerForKey("counter", i);
                UserDefault::getInstance()->setStringForKey("key" + std::to_string(i),
                                                            std::to_string(i));
                // Tell the parent only after both setters have returned.
                if (write(pipeEnds[1], &i, sizeof i) != sizeof i) {
                    _exit(1);
                }
            }
        }
        close(pipeEnds[1]);
        int lastReported = -1;
        int wanted = 1 + static_cast<int>(rng() % 40);
        int value = 0;
        while (lastReported < wanted && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Anything reported before the kill is on disk; the child may have done a little more.
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
        }
        close(pipeEnds[0]);
        reopen();
        ASSERT_GE(store()->getIntegerForKey("counter", -1), lastReported) << "trial " << trial;
        for (int i = 0; i <= lastReported; ++i) {
            ASSERT_EQ(store()->getStringForKey("key" + std::to_string(i), ""), std::to_string(i))
                << "trial " << trial;
        }
        reopen();
        fs::remove_all(folder);
    }
}

TEST_F(UserDefaultTest, ACorruptDatabaseIsMovedAsideAndAFreshStoreStarts) {
    fs::create_directories(folder);
    std::ofstream(folder / UserDefault::kFileName, std::ios::binary)
        << "this is not a database at all, just some bytes \x01\x02\x03 that look like nothing";
    engine::LogCapture capture;
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 5);
    EXPECT_TRUE(capture.contains("moved"));
    store()->setIntegerForKey("tank_db_coin", 9);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 9);
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        asideFiles += entry.path().filename().string().find(".broken-") != std::string::npos;
    }
    EXPECT_EQ(asideFiles, 1);
}

}  // namespace

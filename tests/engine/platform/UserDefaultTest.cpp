#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "FullDisk.h"
#include "engine/base/Clock.h"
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

// How often the store said that changes will not outlast the game.
size_t timesToldMemoryOnly(const engine::LogCapture& log) {
    size_t count = 0;
    const std::string& text = log.text();
    for (size_t at = text.find("changes last only until the game ends"); at != std::string::npos;
         at = text.find("changes last only until the game ends", at + 1)) {
        ++count;
    }
    return count;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process that file permissions bind as they bind a player: the tests
// may run as root, who writes wherever he likes, so a root child becomes nobody first. What
// the child expects and misses, GoogleTest prints there; the parent sees it in the exit code.
template <typename Body>
void asPlayer(Body body) {
    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(2);
        }
        UserDefault::destroyInstance();
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended abnormally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's expectations (printed above) failed";
}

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

TEST_F(UserDefaultTest, AMemoryOnlyStoreStartsEmptyEachTimeAndLeavesNoTrace) {
    store()->setStringForKey("tank_db_name", "Ada");
    reopen();
    UserDefault::setMemoryOnly(true);
    EXPECT_FALSE(store()->hasKey("tank_db_name"));  // the file is not read
    store()->setIntegerForKey("tank_db_coin", 5);
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 5);
    EXPECT_FALSE(store()->isKeptOnDisk());
    reopen();
    EXPECT_FALSE(store()->hasKey("tank_db_coin"));
    reopen();
    UserDefault::setMemoryOnly(false);
    EXPECT_EQ(store()->getStringForKey("tank_db_name"), "Ada");
    EXPECT_FALSE(store()->hasKey("tank_db_coin"));

    // A memory-only store does not even make the data folder.
    reopen();
    fs::remove_all(folder);
    UserDefault::setMemoryOnly(true);
    store()->setIntegerForKey("tank_db_coin", 7);
    EXPECT_FALSE(fs::exists(folder));
    reopen();
    UserDefault::setMemoryOnly(false);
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

// A store that cannot be written still shows what it holds, keeps changes for the run, says
// so once, and claims no move that did not happen.
TEST_F(UserDefaultTest, AStoreThatCannotBeWrittenIsReadAndChangesLastTheRun) {
    struct Case {
        const char* what;
        fs::perms folder, file;
    } cases[] = {
        {"a read-only folder", fs::perms(0555), fs::perms(0666)},
        {"a read-only file", fs::perms(0777), fs::perms(0444)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        store()->setIntegerForKey("tank_db_curlevel", 7);
        store()->setStringForKey("tank_db_username", "Ace");
        reopen();
        const fs::path file = folder / UserDefault::kFileName;
        fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);
        asPlayer([&] {
            engine::LogCapture log;
            EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", 1), 7);
            EXPECT_EQ(store()->getStringForKey("tank_db_username"), "Ace");
            store()->setIntegerForKey("tank_db_curlevel", 8);
            store()->setIntegerForKey("tank_db_coin", 30);
            store()->deleteValueForKey("tank_db_username");
            EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", 1), 8);
            EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 30);
            EXPECT_FALSE(store()->hasKey("tank_db_username"));
            EXPECT_FALSE(store()->isKeptOnDisk());
            EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
            EXPECT_TRUE(log.contains("the saved settings are still read")) << log.text();
            EXPECT_FALSE(log.contains("moved")) << log.text();
            EXPECT_FALSE(log.contains("could not")) << log.text();
        });
        fs::permissions(folder, fs::perms(0755));
        fs::permissions(file, fs::perms(0644));
        // The file is as it was.
        EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", 1), 7);
        EXPECT_EQ(store()->getStringForKey("tank_db_username"), "Ace");
        EXPECT_FALSE(store()->hasKey("tank_db_coin"));
        reopen();
    }
}

TEST_F(UserDefaultTest, ADamagedStoreInAReadOnlyFolderStaysWhereItIs) {
    fs::create_directories(folder);
    const std::string damaged = "not a database, and no way to move it";
    std::ofstream(folder / UserDefault::kFileName, std::ios::binary) << damaged;
    fs::permissions(folder / UserDefault::kFileName, fs::perms(0666));
    fs::permissions(folder, fs::perms(0555));
    asPlayer([&] {
        engine::LogCapture log;
        store()->setIntegerForKey("tank_db_coin", 12);
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 12);
        EXPECT_TRUE(log.contains("cannot be read, nor moved aside")) << log.text();
        EXPECT_FALSE(log.contains("was moved")) << log.text();
        EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
    });
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(contentsOf(folder / UserDefault::kFileName), damaged);
}

TEST_F(UserDefaultTest, ADataPathThatIsAFileKeepsSettingsForTheRun) {
    fs::create_directories(folder);
    const fs::path notAFolder = folder / "korvane";
    std::ofstream(notAFolder) << "a file where the data folder should be";
    setenv("KORVANE_DATA_DIR", notAFolder.c_str(), 1);
    engine::LogCapture log;
    store()->setIntegerForKey("tank_db_coin", 5);
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 5);
    EXPECT_FALSE(store()->isKeptOnDisk());
    EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
    EXPECT_TRUE(log.contains("is a file")) << log.text();
    EXPECT_FALSE(log.contains("could not")) << log.text();
}

// The disk fills up: before the store is made, and while the game runs.
TEST_F(UserDefaultTest, AFullDiskKeepsSettingsForTheRunAndLosesNothingSaved) {
    FullDisk disk;
    disk.full = true;
    {
        engine::LogCapture log;
        store()->setIntegerForKey("tank_db_coin", 5);
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 5);
        EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
        EXPECT_TRUE(log.contains("full")) << log.text();
        reopen();
    }
    disk.full = false;
    fs::remove_all(folder);
    store()->setIntegerForKey("tank_db_coin", 5);
    store()->setStringForKey("tank_db_username", "Ace");
    {
        engine::LogCapture log;
        disk.full = true;
        store()->setIntegerForKey("tank_db_coin", 6);
        store()->setIntegerForKey("tank_db_curlevel", 2);
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 6);
        EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", 0), 2);
        EXPECT_EQ(store()->getStringForKey("tank_db_username"), "Ace");
        EXPECT_FALSE(store()->isKeptOnDisk());
        EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
        EXPECT_TRUE(log.contains("database or disk is full")) << log.text();
        EXPECT_FALSE(log.contains("moved")) << log.text();
    }
    disk.full = false;
    reopen();
    // What was saved before the disk filled is there, undamaged.
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 5);
    EXPECT_EQ(store()->getStringForKey("tank_db_username"), "Ace");
    EXPECT_TRUE(store()->isKeptOnDisk());
    reopen();
}

TEST_F(UserDefaultTest, TwoDamagedStoresSetAsideWithinOneSecondAreBothKept) {
    engine::Clock::setSource([] { return int64_t{1767225600123}; });
    fs::create_directories(folder);
    const std::string first = "the first damaged store", second = "the second damaged store";
    for (const std::string& damaged : {first, second}) {
        std::ofstream(folder / UserDefault::kFileName, std::ios::binary) << damaged;
        engine::LogCapture log;
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 5);
        EXPECT_TRUE(log.contains("was moved")) << log.text();
        reopen();
    }
    engine::Clock::setSource({});
    const std::string aside = std::string(UserDefault::kFileName) + ".broken-1767225600";
    EXPECT_EQ(contentsOf(folder / aside), first);
    EXPECT_EQ(contentsOf(folder / (aside + "-2")), second);
}

TEST_F(UserDefaultTest, AnEmptyStoreFileStartsAsANewStoreAndSaysSo) {
    fs::create_directories(folder);
    std::ofstream(folder / UserDefault::kFileName).close();
    engine::LogCapture log;
    store()->setIntegerForKey("tank_db_coin", 3);
    EXPECT_TRUE(log.contains("is empty; it starts as a new store")) << log.text();
    EXPECT_FALSE(log.contains("moved")) << log.text();
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 3);
    EXPECT_TRUE(store()->isKeptOnDisk());
}

}  // namespace

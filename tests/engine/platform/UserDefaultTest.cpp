/*
 * Runs the settings store against files in a scratch folder and checks it from three sides: what
 * the current run reads back, what the log says, and what the file holds once the store is opened
 * again. Access goes through one shared instance that is made on first use, so destroying it is
 * how a test closes the file and makes the next access read the disk afresh. The data folder comes
 * from an environment variable, and a test that swaps the folder, its permissions or the
 * memory-only mode does so while no instance exists. Crashes and missing rights are played out in
 * forked children, because the parent has to survive them and judge the result.
 */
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

#include <sqlite3.h>
#include "FullDisk.h"
#include "KillAtEveryWrite.h"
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
        // Copied into a string before the setenv below, which may overwrite or free the text that
        // getenv points to.
        const char* saved = std::getenv("KORVANE_DATA_DIR");
        previous = saved ? saved : "";
        // The process id keeps parallel runs of the suite apart and the test name keeps the tests
        // of one run apart. A forked child inherits the finished path, so it works in its parent's
        // folder although its own id differs.
        folder = fs::temp_directory_path() /
                 ("korvane-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        setenv("KORVANE_DATA_DIR", folder.c_str(), 1);
        // An instance left by earlier code would still belong to another folder. With it gone, the
        // first store() in the test opens under the new variable.
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        // The instance goes first, while its folder and the variable that led to it are still
        // there.
        UserDefault::destroyInstance();
        fs::remove_all(folder);
        if (previous.empty()) {
            unsetenv("KORVANE_DATA_DIR");
        } else {
            setenv("KORVANE_DATA_DIR", previous.c_str(), 1);
        }
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    // Just the closing half: the file is opened by the next store(). Whatever a test does to the
    // folder in between is therefore what the new instance finds.
    static void reopen() { UserDefault::destroyInstance(); }

    fs::path folder;
    std::string previous;
};

// How often the store said that changes will not outlast the game.
size_t timesToldMemoryOnly(const engine::LogCapture& log) {
    size_t count = 0;
    const std::string& text = log.text();
    // The search resumes one character past each hit, so the loop moves on and ends at npos. The
    // phrase must match the store's log text exactly, or the count is 0.
    for (size_t at = text.find("changes last only until the game ends"); at != std::string::npos;
         at = text.find("changes last only until the game ends", at + 1)) {
        ++count;
    }
    return count;
}

// A file that cannot be opened gives an empty string, so comparing with a non-empty text also
// proves that the file exists.
std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs `body` in a child process that file permissions bind as they bind a player: the tests
// may run as root, who writes wherever he likes, so a root child becomes nobody first. What
// the child expects and misses, GoogleTest prints there; the parent sees it in the exit code.
template <typename Body>
void asPlayer(Body body) {
    // fork copies unflushed output too. Without this flush, text already waiting in the buffer
    // would be printed twice, once by the child's own flush and once by the parent.
    std::fflush(stdout);
    pid_t child = fork();
    // A failed ASSERT in here leaves just this function; the calling test carries on with its next
    // line.
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        // The order matters: the groups are dropped while the process is still root, since after
        // setuid it would no longer have the right to change them. A child that is not root skips
        // all three calls through the first condition and runs as the user it already is.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            // 2 tells a child that could not give up its rights from one whose expectations
            // failed, which ends with 1.
            _exit(2);
        }
        // A file opened before the fork would keep the access it was opened with, whatever the
        // user is now. Dropping the inherited instance makes `body` open the store under the
        // child's own rights.
        UserDefault::destroyInstance();
        body();
        std::fflush(stdout);
        // _exit ends the child here: returning would let it run the rest of the test and its
        // TearDown, deleting the folder the parent still needs. It also skips the stdio flush,
        // hence the explicit one above.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code below has a meaning only for a child that exited by itself, not for one ended
    // by a signal.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended abnormally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's expectations (printed above) failed";
}

TEST_F(UserDefaultTest, EveryTypeRoundTripsAndSurvivesReopening) {
    // Zero bytes at the start and in the middle would cut the value short if it were handled as a
    // C string at any point.
    const std::vector<uint8_t> bytes = {0x00, 0xff, 0x10, 0x00, 0x7f};
    store()->setIntegerForKey("tank_db_curLevel", -12);
    store()->setFloatForKey("tank_db_volume", 0.25f);
    store()->setBoolForKey("record_show_poprate", false);
    store()->setStringForKey("tank_db_name", "坦克 Ace");
    store()->setDataForKey("tank_db_coin", bytes);
    store()->flush();
    // The first pass reads through the instance that did the writing; the reopen at its end makes
    // the second pass read the file. Each default given for a number or bool differs from the
    // stored value, 1 against -12 or true against false, so a lost key cannot pass for a kept one.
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
    // Switched between two instances, so that the next store() is the first one made in the new
    // mode.
    UserDefault::setMemoryOnly(true);
    EXPECT_FALSE(store()->hasKey("tank_db_name"));  // the file is not read
    store()->setIntegerForKey("tank_db_coin", 5);
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 5);
    EXPECT_FALSE(store()->isKeptOnDisk());
    reopen();
    EXPECT_FALSE(store()->hasKey("tank_db_coin"));
    // The hasKey above has already made another memory-only instance. It has to go before the mode
    // is switched back, or the reads below would still be asking it and not the file.
    reopen();
    UserDefault::setMemoryOnly(false);
    EXPECT_EQ(store()->getStringForKey("tank_db_name"), "Ada");
    EXPECT_FALSE(store()->hasKey("tank_db_coin"));

    // A memory-only store does not even make the data folder.
    reopen();
    // With the folder deleted beforehand, its absence after a write shows that the store did not
    // create it.
    fs::remove_all(folder);
    UserDefault::setMemoryOnly(true);
    store()->setIntegerForKey("tank_db_coin", 7);
    EXPECT_FALSE(fs::exists(folder));
    reopen();
    // The mode belongs to the class and outlives the instance, so leaving it on would carry over
    // into later tests.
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
    // 9 and not 3 shows that the deleted value has no influence on the read.
    EXPECT_EQ(store()->getIntegerForKey("gone", 9), 9);
}

TEST_F(UserDefaultTest, AProcessKilledRightAfterASetterLosesNothing) {
    // A fixed seed gives the same twelve thresholds in each run. The exact moment of the kill
    // still depends on how the two processes are scheduled.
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
        // The parent gives up its copy of the write end. While that copy stayed open, the draining
        // loop after the kill would never see the end of the pipe and would wait forever.
        close(pipeEnds[1]);
        int lastReported = -1;
        // From 1 to 40. Reports start at 0, so with 5 the parent reads six of them, 0 to 5, before
        // it kills the child.
        int wanted = 1 + static_cast<int>(rng() % 40);
        int value = 0;
        while (lastReported < wanted && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is really gone means that it can no longer write to the store,
        // or hold a lock on it, when the parent opens it.
        waitpid(child, &status, 0);
        // Anything reported before the kill is on disk; the child may have done a little more.
        while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
        }
        close(pipeEnds[0]);
        reopen();
        // At least, not exactly: if the last report is 17, the child may have stored counter 18
        // and died before reporting it. For the same reason the loop below checks the keys only up
        // to 17, as key18 may or may not be there.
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
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before the store first opens it.
    std::ofstream(folder / UserDefault::kFileName, std::ios::binary)
        << "this is not a database at all, just some bytes \x01\x02\x03 that look like nothing";
    engine::LogCapture capture;
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 5);
    EXPECT_TRUE(capture.contains("moved"));
    // Once, for the home scene to tell the player.
    EXPECT_EQ(store()->takeSetAsideCause(), "it is not a database");
    EXPECT_EQ(store()->takeSetAsideCause(), "");
    store()->setIntegerForKey("tank_db_coin", 9);
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 5), 9);
    // Each match adds 1 as a bool. The names are searched for the marker alone because what
    // follows it depends on the clock.
    int asideFiles = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        asideFiles += entry.path().filename().string().find(".broken-") != std::string::npos;
    }
    EXPECT_EQ(asideFiles, 1);
}

// A store that cannot be written still shows what it holds, keeps changes for the run, says
// so once, and claims no move that did not happen.
TEST_F(UserDefaultTest, AStoreThatCannotBeWrittenIsReadAndChangesLastTheRun) {
    // Each case takes away one right and leaves the other. In the 0555 folder the file itself may
    // be written, but SQLite cannot create its journal next to it; in the 0777 folder the file
    // refuses the write. The bits are the same for owner and others, so they bind the child both
    // as the file's owner and as nobody.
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
        // Both values reach the file and the instance is closed before the rights are taken away.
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
            // Three changes were refused by now, two sets and a delete, and they share a single
            // notice.
            EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
            EXPECT_TRUE(log.contains("the saved settings are still read")) << log.text();
            EXPECT_FALSE(log.contains("moved")) << log.text();
            EXPECT_FALSE(log.contains("could not")) << log.text();
            const std::string cause = store()->takeUnkeptCause();
            EXPECT_NE(cause.find("read-only"), std::string::npos) << cause;
        });
        // The rights come back before anything else, because a parent that is not root could not
        // delete the file from a 0555 folder, neither for the next case nor in TearDown.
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
    // Moving a file aside means renaming it, which needs write access to the folder and not to the
    // file. That is why the file stays writable here and the folder does not.
    fs::permissions(folder, fs::perms(0555));
    asPlayer([&] {
        engine::LogCapture log;
        store()->setIntegerForKey("tank_db_coin", 12);
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 12);
        EXPECT_TRUE(log.contains("cannot be read, nor moved aside")) << log.text();
        // Looks for "was moved" and not for "moved" alone, since the expected message above
        // contains "nor moved aside".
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
    // No instance exists yet in this test, so the store's first opening already meets the bad
    // path. `folder` still names the real directory, which lets TearDown clean up as usual.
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
    // Full before the first access, so the store cannot even be created and the values have to
    // live in memory from the start.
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
    // Clears whatever the failed start may have left, so that the second half begins with a new
    // file on a disk that has room.
    fs::remove_all(folder);
    store()->setIntegerForKey("tank_db_coin", 5);
    store()->setStringForKey("tank_db_username", "Ace");
    {
        engine::LogCapture log;
        // This time the disk fills under an open store that has already saved coin 5 and the name.
        // The 6 below is refused by the file but must be what the run reads, and the untouched
        // name must still be found after the switch to memory.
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
        EXPECT_EQ(store()->takeUnkeptCause(), "database or disk is full");
    }
    disk.full = false;
    reopen();
    // What was saved before the disk filled is there, undamaged.
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 5);
    EXPECT_EQ(store()->getStringForKey("tank_db_username"), "Ace");
    EXPECT_TRUE(store()->isKeptOnDisk());
    // Closes the store while `disk` still exists. TearDown would do it only after `disk` has gone
    // out of scope.
    reopen();
}

TEST_F(UserDefaultTest, TwoDamagedStoresSetAsideWithinOneSecondAreBothKept) {
    // Time stands still, so both stores are set aside in the same second. The source counts
    // milliseconds and the file name seconds: 1767225600123 / 1000 gives 1767225600, the number in
    // the expected name below.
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
    // The clock source is shared by the whole process, so the frozen one is taken out before other
    // tests run.
    engine::Clock::setSource({});
    const std::string aside = std::string(UserDefault::kFileName) + ".broken-1767225600";
    EXPECT_EQ(contentsOf(folder / aside), first);
    // The second name would equal the first and the rename would replace that file. The added "-2"
    // keeps the two apart.
    EXPECT_EQ(contentsOf(folder / (aside + "-2")), second);
}

TEST_F(UserDefaultTest, AnEmptyStoreFileStartsAsANewStoreAndSaysSo) {
    fs::create_directories(folder);
    // Opened and closed without a write, which leaves zero bytes. SQLite takes such a file for a
    // new, empty database and not for a damaged one, so nothing is set aside.
    std::ofstream(folder / UserDefault::kFileName).close();
    engine::LogCapture log;
    store()->setIntegerForKey("tank_db_coin", 3);
    EXPECT_TRUE(log.contains("is empty; it starts as a new store")) << log.text();
    EXPECT_FALSE(log.contains("moved")) << log.text();
    reopen();
    EXPECT_EQ(store()->getIntegerForKey("tank_db_coin", 0), 3);
    EXPECT_TRUE(store()->isKeptOnDisk());
}

// The store's state as text, the keys the group changes in order.
std::string groupKeys() {
    UserDefault* settings = UserDefault::getInstance();
    std::string state;
    for (const char* key : {"tank_db_coin", "tank_db_bullet_boom", "tank_db_skins"}) {
        state += settings->getStringForKey(key, "-") + " ";
    }
    return state + (settings->hasKey("tank_db_curSkin") ? "skin" : "no skin");
}

// Ends with tank_db_curSkin deleted, whatever the value. A caller that wants the state in kBefore
// therefore sets that key again after writing "old", and the deletion in the next group is then a
// visible change.
void writeTheGroup(const std::string& value) {
    UserDefault* settings = UserDefault::getInstance();
    settings->writeTogether([&] {
        settings->setStringForKey("tank_db_coin", value);
        settings->setStringForKey("tank_db_bullet_boom", value);
        // A group inside joins the outer one.
        settings->writeTogether([&] { settings->setStringForKey("tank_db_skins", value); });
        settings->deleteValueForKey("tank_db_curSkin");
    });
}

// The two whole states. Anything else, such as "new old old skin", means that a group was kept in
// part.
const std::string kBefore = "old old old skin";
const std::string kAfter = "new new new no skin";

TEST_F(UserDefaultTest, WritesTogetherAreAllKeptOrNoneWhereverTheProcessIsKilled) {
    // The callables take turns: the first puts the old state on disk and closes it, the second
    // opens the store with a harmless read, the third writes the group, and the last reopens the
    // file and judges it.
    const int kills = killAtEveryWrite(
        [&] {
            reopen();
            fs::remove_all(folder);
            writeTheGroup("old");
            store()->setIntegerForKey("tank_db_curSkin", 2);
            reopen();
        },
        [] { UserDefault::getInstance()->hasKey("tank_db_coin"); }, [] { writeTheGroup("new"); },
        [&](bool killed) {
            reopen();
            const std::string state = groupKeys();
            // A kill before the commit leaves the old state and one after it the new, so either is
            // right as long as it is whole. A run that was not killed has to show the new state.
            if (killed) {
                EXPECT_TRUE(state == kBefore || state == kAfter) << state;
            } else {
                EXPECT_EQ(state, kAfter);
            }
        });
    // With no kill at all, the check for a torn group would never have been made.
    EXPECT_GT(kills, 0) << "the group never reached the disk";
}

TEST_F(UserDefaultTest, WritesTogetherSeeEachOtherAndLandAsOne) {
    writeTheGroup("old");
    store()->setIntegerForKey("tank_db_curSkin", 2);
    store()->writeTogether([&] {
        store()->setStringForKey("tank_db_coin", "new");
        EXPECT_EQ(store()->getStringForKey("tank_db_coin"), "new");
        // A flush in the middle of a group must neither break it nor lose the value that is not
        // yet committed.
        store()->flush();
    });
    EXPECT_EQ(store()->getStringForKey("tank_db_coin"), "new");
    // The first group changed one key, so the state is "new old old skin" here. A second group
    // must still work after it and bring the rest along.
    writeTheGroup("new");
    reopen();
    EXPECT_EQ(groupKeys(), kAfter);
}

// The disk fills up under a group: whether when it commits, or while a group too big for the
// cache is still being written, the file keeps the state before it and the run goes on with the
// whole group in memory.
TEST_F(UserDefaultTest, AGroupTheDiskRefusesIsKeptWholeForTheRunAndNotInPart) {
    // 8 << 20 is 8388608 bytes, enough to make SQLite write pages to the file before the commit.
    // With 0 the group stays small and the refusal comes at its end.
    for (size_t spill : {size_t{0}, size_t{8} << 20}) {
        SCOPED_TRACE(spill == 0 ? "refused at the commit" : "refused while spilling");
        reopen();
        fs::remove_all(folder);
        writeTheGroup("old");
        store()->setIntegerForKey("tank_db_curSkin", 2);
        FullDisk disk;
        // The store is closed once more after `disk` is made, so that the file is opened again
        // with `disk` already in place.
        reopen();
        EXPECT_EQ(groupKeys(), kBefore);
        engine::LogCapture log;
        disk.full = true;
        store()->writeTogether([&] {
            // The big value comes first, so when it is refused the group is still running: the
            // nested group after it must join the rest in memory and not reach the file.
            store()->setDataForKey("tank_db_big", std::vector<uint8_t>(spill, 7));
            writeTheGroup("new");
        });
        EXPECT_EQ(groupKeys(), kAfter);
        EXPECT_EQ(store()->getDataForKey("tank_db_big").size(), spill);
        EXPECT_FALSE(store()->isKeptOnDisk());
        EXPECT_EQ(timesToldMemoryOnly(log), 1u) << log.text();
        EXPECT_FALSE(log.contains("could not")) << log.text();
        disk.full = false;
        reopen();
        EXPECT_EQ(groupKeys(), kBefore);
        EXPECT_FALSE(store()->hasKey("tank_db_big"));
        reopen();
    }
}

// A store made by something else, or by an older version, whose `data` table lets a key hold
// several rows: each write would add one and reads would keep finding the first.
TEST_F(UserDefaultTest, AStoreWhoseDataTableKeepsNoKeyUniqueIsSetAside) {
    // Only uniqueness of the key by itself counts. UNIQUE(key, value) would accept ('k', 3) and
    // ('k', 4) side by side, while a primary key or a separate unique index on the key both rule
    // that out.
    struct Case {
        const char* what;
        const char* schema;
        bool foreign;
    } cases[] = {
        {"no unique key", "CREATE TABLE data(key TEXT, value)", true},
        {"the value unique instead", "CREATE TABLE data(key TEXT, value UNIQUE)", true},
        {"unique only with the value", "CREATE TABLE data(key, value, UNIQUE(key, value))", true},
        {"no value column", "CREATE TABLE data(key TEXT PRIMARY KEY, v)", true},
        {"the game's own", "CREATE TABLE data(key TEXT PRIMARY KEY, value)", false},
        {"a unique index on the key",
         "CREATE TABLE data(key TEXT, value); CREATE UNIQUE INDEX byKey ON data(key)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        fs::remove_all(folder);
        fs::create_directories(folder);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / UserDefault::kFileName).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // The row has a key but a NULL value, and so tells the two outcomes apart: a store that is
        // kept finds the key and reads NULL as 0, while one set aside starts empty and gives the
        // default 7.
        sqlite3_exec(db, "INSERT INTO data(key) VALUES('tank_db_curlevel')", nullptr, nullptr,
                     nullptr);
        ASSERT_EQ(sqlite3_close(db), SQLITE_OK);

        engine::LogCapture log;
        EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", 7), c.foreign ? 7 : 0);
        EXPECT_EQ(log.contains("no unique key"), c.foreign) << log.text();
        EXPECT_EQ(log.contains("was moved"), c.foreign) << log.text();
        // Two writes to one key: if each added a row, a read could find the 3 first. Getting 4
        // after reopening shows that the second replaced it.
        store()->setIntegerForKey("tank_db_curlevel", 3);
        store()->setIntegerForKey("tank_db_curlevel", 4);
        reopen();
        EXPECT_EQ(store()->getIntegerForKey("tank_db_curlevel", 7), 4);
        EXPECT_TRUE(store()->isKeptOnDisk());
    }
}

// Once, for the home scene to tell the player, the cause in words: a symlink loop is no
// read-only folder.
TEST_F(UserDefaultTest, TheCauseOfSettingsNotKeptIsGivenOnceAndNamesWhatIsWrong) {
    // makeDataPath builds the obstacle inside the empty folder it is given and returns the path to
    // use as data folder; `cause` is a part of the text that the store must then report.
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> makeDataPath;
        const char* cause;
    } cases[] = {
        {"a data path that is a file",
         [](const fs::path& in) {
             std::ofstream(in / "korvane") << "not a folder";
             return in / "korvane";
         },
         "is a file"},
        {"a symlink loop",
         [](const fs::path& in) {
             // The link names itself as its target, so resolving it never arrives anywhere.
             fs::create_symlink(in / "loop", in / "loop");
             return in / "loop";
         },
         "a loop of symbolic links"},
        {"a loop above the data folder",
         [](const fs::path& in) {
             // The target comes first in create_symlink: b points to a, then a points back to b.
             // The loop is thus met on the way to the data folder and not at the folder itself.
             fs::create_symlink(in / "a", in / "b");
             fs::create_symlink(in / "b", in / "a");
             return in / "a" / "korvane";
         },
         "a loop of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reopen();
        fs::remove_all(folder);
        fs::create_directories(folder);
        // setenv copies the text, so it does not matter that the returned path is gone after this
        // statement.
        setenv("KORVANE_DATA_DIR", c.makeDataPath(folder).c_str(), 1);
        store()->setIntegerForKey("tank_db_coin", 5);
        EXPECT_EQ(store()->getIntegerForKey("tank_db_coin"), 5);
        const std::string cause = store()->takeUnkeptCause();
        EXPECT_NE(cause.find(c.cause), std::string::npos) << cause;
        EXPECT_EQ(cause.find("read-only"), std::string::npos) << cause;
        EXPECT_EQ(store()->takeUnkeptCause(), "");
        // Back to the plain folder after each case, which also leaves the checks after the loop
        // with a path that can be written.
        setenv("KORVANE_DATA_DIR", folder.c_str(), 1);
    }
    // Nothing to tell while the file takes the changes, or for a store in memory on purpose.
    reopen();
    store()->setIntegerForKey("tank_db_coin", 5);
    EXPECT_EQ(store()->takeUnkeptCause(), "");
    reopen();
    UserDefault::setMemoryOnly(true);
    EXPECT_EQ(store()->takeUnkeptCause(), "");
    UserDefault::setMemoryOnly(false);
}

}  // namespace

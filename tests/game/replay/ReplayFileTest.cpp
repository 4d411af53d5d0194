/*
 * Checks the replay format by writing replays to bytes or to disk and reading them back, then by
 * spoiling them and looking at the refusal. The in-memory cases go through reread, which parses
 * under a fixed name, while the disk cases call save and load. sampleReplay is the shared
 * reference: round trip, stored fixtures and damage cases compare with it or start from it. The
 * two cases that write to disk share a folder name made from the process id, and each removes the
 * folder at its end.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "replay/ReplayFile.h"

namespace {

using engine::Vec2;

// A few seconds of an arena battle: steady driving, a turn, fire held and tapped, a dash, a
// change of ammunition and a revive, with the clock read now and then.
Replay sampleReplay() {
    // Steps 0 to 119 are frames, 120 is the shot, 121 the ammunition change, 122 a frame, 123 the
    // dash, 124 a frame and 125 the revive. The out-of-range cases spoil steps by these indices
    // and the stored fixtures must equal this replay, so an edit here has to be carried into both.
    Replay replay;
    replay.contentDigest = 0x0123456789abcdefull;
    replay.seed = 4242;
    replay.mode = MODE_ARENA_TIMED;
    // Letters outside ASCII take more bytes than characters, so the round trip covers multi-byte
    // names too.
    replay.playerName = "Ñandú";
    replay.skin = 3;
    replay.bullets[BULLET_BOOM] = 12;
    replay.bullets[BULLET_LASER] = 1;
    for (int i = 0; i < 120; ++i) {
        // Fire is held from frame 100 on, which splits the steady drive into a run of 100 equal
        // frames and one of 20.
        replay.steps.push_back(ReplayStep::frame(1.0f / 60, Vec2(0, -1), i >= 100));
    }
    replay.steps.push_back(ReplayStep::of(EReplayEvent::FIRE));
    replay.steps.push_back(ReplayStep::of(EReplayEvent::SELECT_BULLET, BULLET_BOOM));
    replay.steps.push_back(ReplayStep::frame(0.0213f, Vec2(0.6f, 0.8f), true));
    replay.steps.push_back(ReplayStep::of(EReplayEvent::DASH));
    // A long frame that must still read back; the out-of-range cases have 0.3 s refused.
    replay.steps.push_back(ReplayStep::frame(0.25f, Vec2(), false));
    replay.steps.push_back(ReplayStep::of(EReplayEvent::REVIVE));
    // A clock set back, and readings as far apart as they can be.
    replay.clockReadings = {
        1700000000000, 1700000001016, 1700000000990, 1700000002000, INT64_MIN, INT64_MAX, 0};
    replay.finalDigest = 0xfedcba9876543210ull;
    return replay;
}

// The parser puts the name given here into its error texts, which is why the cases below look for
// "the replay sample.kvr".
ReplayFile::Read reread(const std::string& bytes) {
    return ReplayFile::parse(bytes, "sample.kvr");
}

TEST(ReplayFileTest, AReplayReadsBackAsItWasWritten) {
    const Replay replay = sampleReplay();
    ReplayFile::Read read = reread(ReplayFile::serialize(replay));
    ASSERT_TRUE(read.replay.has_value()) << read.error;
    EXPECT_EQ(*read.replay, replay);
    // 120 steady frames and the two single ones; the four events are steps but not frames.
    EXPECT_EQ(read.replay->frameCount(), 122);

    // The second replay covers what the sample lacks: a stage number, level mode and a leave
    // event. It sets no name, bullets or clock readings, so the defaults have to survive the trip
    // as well.
    Replay stage;
    stage.mode = MODE_LEVEL;
    stage.stage = 40;
    stage.steps.push_back(ReplayStep::frame(1.0f / 60, Vec2(1, 0), false));
    stage.steps.push_back(ReplayStep::of(EReplayEvent::LEAVE));
    read = reread(ReplayFile::serialize(stage));
    ASSERT_TRUE(read.replay.has_value()) << read.error;
    EXPECT_EQ(*read.replay, stage);
}

// The sample as the desktop build (zlib) and the browser build (stb) wrote it: each packs its
// own way, and either reads what the other wrote.
TEST(ReplayFileTest, AReplayWrittenByEitherBuildReadsInThisOne) {
    // These bytes are stored, not made by the running build, so a change to the format shows here
    // even when writer and reader still agree with each other.
    for (const char* file : {"desktop-written.kvr", "browser-written.kvr"}) {
        SCOPED_TRACE(file);
        ReplayFile::Read read = ReplayFile::load(std::string(KORVANE_REPLAY_FIXTURES) + "/" + file);
        ASSERT_TRUE(read.replay.has_value()) << read.error;
        EXPECT_EQ(*read.replay, sampleReplay());
    }
}

TEST(ReplayFileTest, FiveMinutesOfSteadyControlsTakeAFewBytes) {
    Replay replay;
    // Fire flips every 300 frames, so the 18000 frames form just 60 runs of equal steps. Staying
    // under 200 bytes is possible only if repeated frames are packed together.
    for (int i = 0; i < 5 * 60 * 60; ++i) {
        replay.steps.push_back(ReplayStep::frame(1.0f / 60, Vec2(-1, 0), i % 600 < 300));
    }
    const std::string bytes = ReplayFile::serialize(replay);
    EXPECT_LT(bytes.size(), 200u);
    EXPECT_EQ(reread(bytes).replay, replay);
}

TEST(ReplayFileTest, EveryCutAndEveryChangedByteIsRefused) {
    const std::string bytes = ReplayFile::serialize(sampleReplay());
    // The sizes start at 0, so empty input must be refused with a message naming the file, like
    // any other cut.
    for (size_t size = 0; size < bytes.size(); ++size) {
        ReplayFile::Read read = reread(bytes.substr(0, size));
        EXPECT_FALSE(read.replay.has_value()) << "cut to " << size << " bytes";
        EXPECT_NE(read.error.find("the replay sample.kvr "), std::string::npos) << read.error;
    }
    EXPECT_NE(reread(bytes + '\0').error.find("holds more than its body"), std::string::npos);
    for (size_t at = 0; at < bytes.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = bytes;
            // Each pass flips one bit of a fresh copy, in every byte from first to last, so a
            // field whose damage would go unnoticed fails here. The shift and XOR work in int,
            // hence the cast back to char.
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_FALSE(reread(changed).replay.has_value()) << "byte " << at << " bit " << bit;
        }
    }
}

TEST(ReplayFileTest, TheMessageSaysWhatIsWrong) {
    std::string otherVersion = ReplayFile::serialize(sampleReplay());
    // Only this byte differs from a good file, yet the message expected is about the format and
    // not about damage, so the parser has to judge the version before the rest.
    otherVersion[8] = 1;  // the format before integer draws became the same on every platform
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"a note, not a replay", "the replay sample.kvr is not a Korvane replay"},
        {otherVersion, "was written in replay format 1; this build plays format 2 only"},
        {ReplayFile::serialize(sampleReplay()).substr(0, 30), "is cut short"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(reread(c.bytes).error.find(c.message), std::string::npos)
            << reread(c.bytes).error;
    }
}

TEST(ReplayFileTest, ABodyWithFieldsOutOfRangeIsRefused) {
    // Each entry breaks one field of the sample: 0xC3 opens a two-byte UTF-8 character whose
    // second byte is absent, and steps 120, 121 and 123 are the shot, the ammunition change and
    // the dash.
    const struct {
        const char* what;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*spoil)(Replay&);
    } cases[] = {
        {"first-load mode", [](Replay& r) { r.mode = MODE_FIRST_LOAD; }},
        {"name not UTF-8", [](Replay& r) { r.playerName = "\xC3"; }},
        {"name too long", [](Replay& r) { r.playerName = std::string(33, 'a'); }},
        {"frame of no time", [](Replay& r) { r.steps[0].dt = 0.0f; }},
        {"frame longer than the engine's cap", [](Replay& r) { r.steps[0].dt = 0.3f; }},
        {"direction not a number", [](Replay& r) { r.steps[0].direction.x = std::nanf(""); }},
        {"unknown event", [](Replay& r) { r.steps[120].event = static_cast<EReplayEvent>(9); }},
        {"no such ammunition", [](Replay& r) { r.steps[121].argument = kBulletTypeCount; }},
        {"argument on a dash", [](Replay& r) { r.steps[123].argument = 1; }},
    };
    for (const auto& c : cases) {
        Replay replay = sampleReplay();
        c.spoil(replay);
        // The bad value is written in the normal way, so the bytes agree with each other and only
        // the parser's checks of the fields can refuse them. This needs serialize to write such
        // values without complaint.
        ReplayFile::Read read = reread(ReplayFile::serialize(replay));
        EXPECT_FALSE(read.replay.has_value()) << c.what;
        EXPECT_NE(read.error.find("is damaged"), std::string::npos) << c.what << ": " << read.error;
    }
}

TEST(ReplayFileTest, SavedFilesLoadWholeAndAMissingOneIsNamed) {
    // The process id keeps test processes that run side by side out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "battle.kvr").string();
    std::string error;
    ASSERT_TRUE(ReplayFile::save(sampleReplay(), path, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(path + ".partial"));
    EXPECT_EQ(ReplayFile::load(path).replay, sampleReplay());
    // The parent folder does not exist, and save has to report that as a failure instead of
    // creating it.
    EXPECT_FALSE(ReplayFile::save(sampleReplay(), (folder / "no/such/folder.kvr").string(), error));
    EXPECT_EQ(ReplayFile::load((folder / "none.kvr").string()).error,
              "the replay " + (folder / "none.kvr").string() +
                  " cannot be opened (No such file or directory)");
    std::filesystem::remove_all(folder);
}

// A replay named on the command line may be anything: what is no file, or larger than any
// replay can be, is refused before it is read (a folder once aborted the program, a pipe hung
// it, /dev/zero ran it out of memory and 4 GB took 20 s and 7.9 GB to refuse).
TEST(ReplayFileTest, WhatIsNoReplayFileIsRefusedUnread) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("korvane-replay-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string huge = (folder / "huge.kvr").string();
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(huge).close();
    // The 64-bit operand keeps the shift from overflowing int: 4 × 2^30 = 4294967296, the size
    // quoted in the refusal. Only the length is set; no data is written.
    std::filesystem::resize_file(huge, uint64_t{4} << 30);
    // Nobody writes to this pipe, so an ordinary open for reading would block; load has to find
    // out the kind of file first.
    const std::string fifo = (folder / "fifo.kvr").string();
    ::mkfifo(fifo.c_str(), 0600);
    const std::pair<std::string, const char*> cases[] = {
        {folder.string(), "is a folder, not a file"},
        {fifo, "is a pipe, not a file"},
        {"/dev/zero", "is a device, not a file"},
        {huge, "is larger than the 65 MB such a file may hold (4294967296 bytes)"},
    };
    for (const auto& [path, refusal] : cases) {
        EXPECT_EQ(ReplayFile::load(path).error, "the replay " + path + " " + refusal);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

/*
 * Runs readRegularFile over a table of paths, where each case makes its own file just before it is
 * read, and compares the refusal text and the bytes. Cases that create something use different
 * names in one shared folder, so none depends on the one before. A separate test pins the wording
 * that describeBytes gives to sizes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/io/RegularFile.h"

namespace fs = std::filesystem;
using engine::readRegularFile;

namespace {

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvane-regular-" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, such as a pipe that
        // mkfifo could not create a second time.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

// What comes from outside is read only when it is a file of a size the reader expects; the
// rest is refused without a byte read: a pipe would hang the reader, a device or a huge file
// would fill the memory.
TEST_F(RegularFileTest, OnlyARegularFileWithinTheLimitIsRead) {
    constexpr uint64_t kLimit = 1000;
    struct Case {
        const char* what;
        // Creates what the case needs inside the given folder and returns the path to read.
        std::function<std::string(const fs::path&)> make;
        const char* refusal;  // "" when it is read
        // A null pointer means the content is not compared, either because nothing is read or
        // because only the size matters.
        const char* bytes;
    } cases[] = {
        {"a small file",
         [](const fs::path& in) {
             std::ofstream(in / "keys.txt") << "fire = J";
             return (in / "keys.txt").string();
         },
         "", "fire = J"},
        {"an empty file",
         [](const fs::path& in) {
             std::ofstream(in / "empty.txt").close();
             return (in / "empty.txt").string();
         },
         "", ""},
        {"a file of exactly the limit",
         [](const fs::path& in) {
             // The limit is inclusive: 1000 bytes are read, and 1001 in the next case are the
             // first to be refused.
             std::ofstream(in / "full.txt") << std::string(kLimit, 'x');
             return (in / "full.txt").string();
         },
         "", nullptr},
        {"a byte over the limit",
         [](const fs::path& in) {
             std::ofstream(in / "over.txt") << std::string(kLimit + 1, 'x');
             return (in / "over.txt").string();
         },
         "is larger than the 1000 bytes such a file may hold (1001 bytes)", nullptr},
        {"four gigabytes, sparse",
         [](const fs::path& in) {
             std::ofstream(in / "huge.kvr").close();
             // Sets the size without writing any data. 4 << 30 is 4294967296, one more than 32
             // bits can hold, so a size cut to 32 bits would come out as 0 and slip under the
             // limit.
             fs::resize_file(in / "huge.kvr", uint64_t{4} << 30);
             return (in / "huge.kvr").string();
         },
         "is larger than the 1000 bytes such a file may hold (4294967296 bytes)", nullptr},
        {"a folder", [](const fs::path& in) { return in.string(); }, "is a folder, not a file",
         nullptr},
        {"a pipe with no writer",
         [](const fs::path& in) {
             ::mkfifo((in / "fifo").c_str(), 0600);
             return (in / "fifo").string();
         },
         "is a pipe, not a file", nullptr},
        {"an endless device", [](const fs::path&) { return std::string("/dev/zero"); },
         "is a device, not a file", nullptr},
        {"a missing file", [](const fs::path& in) { return (in / "none.kvr").string(); },
         "cannot be opened (No such file or directory)", nullptr},
        {"no name", [](const fs::path&) { return std::string(); }, "is no file name", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::RegularFileRead read = readRegularFile(c.make(folder), kLimit);
        EXPECT_EQ(read.refusal, c.refusal);
        // The bytes are present exactly when there is no refusal. An empty file therefore gives an
        // optional that holds an empty string, not an empty optional.
        EXPECT_EQ(read.bytes.has_value(), *c.refusal == '\0');
        if (read.bytes && c.bytes != nullptr) {
            EXPECT_EQ(*read.bytes, c.bytes);
        }
    }
}

TEST(DescribeBytesTest, SizesReadAsAPersonWouldSayThem) {
    // Units step at 1024: 1023 is still told in bytes and 1024 is 1 KB. 3 << 19 is 1572864, which
    // is 1.5 times 1048576, so a fraction is shown there while whole amounts carry none.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 bytes"},      {1023, "1023 bytes"},        {1024, "1 KB"},      {64 * 1024, "64 KB"},
        {3 << 19, "1.5 MB"}, {uint64_t{4} << 30, "4 GB"}, {65 << 20, "65 MB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(engine::describeBytes(bytes), text) << bytes;
    }
}

}  // namespace

/*
 * Gives each test a throwaway folder tree with two search roots and one file outside both, points
 * the shared FileUtils at the roots, and checks how names resolve, which are refused and where the
 * writable folder lies. FileUtils and the environment belong to the whole process, so the fixture
 * and a scoped guard save what they find before a test changes it and put it back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        root = fs::temp_directory_path() / ("korvane-files-" + std::to_string(::getpid()));
        fs::create_directories(root / "res");
        fs::create_directories(root / "second" / "maps");
        std::ofstream(root / "res" / "name.txt") << "Alex Chris";
        std::ofstream(root / "second" / "maps" / "map1.tmx") << "<map/>";
        // Lies beside the roots and does exist, so an empty result for it means a refusal and not
        // a missing file.
        std::ofstream(root / "secret.txt") << "outside";
        // Has to be read before setSearchPaths replaces the list, or TearDown would restore the
        // test's own roots.
        saved = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->setSearchPaths(
            {(root / "res").string(), (root / "second").string()});
    }
    void TearDown() override {
        FileUtils::getInstance()->setSearchPaths(saved);
        fs::remove_all(root);
    }

    fs::path root;
    std::vector<std::string> saved;
};

TEST_F(FileUtilsTest, ResolvesNamesUnderTheRootsInOrderAndReadsThem) {
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->fullPathForFilename("name.txt"), (root / "res" / "name.txt").string());
    EXPECT_EQ(files->getStringFromFile("maps/map1.tmx"), "<map/>");
    EXPECT_TRUE(files->isFileExist("maps/map1.tmx"));
    EXPECT_FALSE(files->isFileExist("maps/map2.tmx"));
    EXPECT_TRUE(files->getDataFromFile("missing.png").empty());
    // A full path handed out by the resolver is accepted back.
    std::string full = files->fullPathForFilename("name.txt");
    EXPECT_EQ(files->getStringFromFile(full), "Alex Chris");
}

TEST_F(FileUtilsTest, NamesThatLeaveTheRootsAreRefusedWithALogLine) {
    FileUtils* files = FileUtils::getInstance();
    const std::string outside = (root / "secret.txt").string();
    // The names climb out of a root directly, climb out through a subfolder, or are absolute. The
    // last one begins with the path of a root, so comparing prefixes without resolving the ".."
    // would let it through.
    for (const std::string& name :
         {std::string("../secret.txt"), std::string("maps/../../secret.txt"), outside,
          std::string("/etc/passwd"), (root / "res" / ".." / "secret.txt").string()}) {
        // A new capture for each name, so a line logged for an earlier name cannot satisfy the
        // check.
        engine::LogCapture capture;
        EXPECT_EQ(files->fullPathForFilename(name), "") << name;
        EXPECT_TRUE(files->getDataFromFile(name).empty()) << name;
        EXPECT_TRUE(capture.contains("refused")) << name;
    }
}

// Puts an environment variable back as it was when the test began.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : _name(name) {
        const char* value = std::getenv(name);
        // Kept apart from the text, because an unset variable and one set to nothing both leave
        // `_value` empty.
        _had = value != nullptr;
        _value = value ? value : "";
    }
    ~SavedVariable() {
        if (_had) {
            setenv(_name, _value.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* _name;
    bool _had;
    std::string _value;
};

TEST_F(FileUtilsTest, TheWritableFolderComesFromTheEnvironmentAndIsCreated) {
    SavedVariable dataDir("KORVANE_DATA_DIR");
    SavedVariable xdg("XDG_DATA_HOME");
    fs::path data = root / "player";
    setenv("KORVANE_DATA_DIR", data.c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), data.string() + "/");
    EXPECT_TRUE(fs::is_directory(data));
    unsetenv("KORVANE_DATA_DIR");
    // With the first variable unset the folder comes from this one, and "korvane" is appended; the
    // first was used as it stood.
    setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(),
              (root / "xdg" / "korvane").string() + "/");
}

}  // namespace

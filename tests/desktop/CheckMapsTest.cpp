/*
 * Runs the map checker over copies of the game's maps in a temporary folder and checks its exit
 * status and its two output streams. A test saves maps with write, hands the returned paths to
 * check, then reads findings from out and trouble with the run itself from errors. Whether the
 * checker can read the game's tables depends on the search paths of the shared FileUtils, so the
 * fixture saves them, points them at the game's resources and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CheckMaps.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace fs = std::filesystem;

namespace {

// Opens the file by its full path, so it works whatever search paths a test has set. A map that
// does not open comes back as empty text.
std::string shippedMap(const std::string& name) {
    std::ifstream in(std::string(KORVANE_RESOURCES) + "/maps/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A map maker's folder beside the game: copies of shipped maps, some of them broken.
class CheckMapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _savedRoots = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string that
        // outlives the call.
        std::string pattern = (fs::temp_directory_path() / "korvane-maps-XXXXXX").string();
        work = mkdtemp(pattern.data());
        fs::create_directories(work / "maps");
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        // No frame loop runs here to let go of what loading the sheet left to the pool.
        engine::AutoreleasePool::getInstance()->drain();
        engine::FileUtils::getInstance()->setSearchPaths(_savedRoots);
        fs::remove_all(work);
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(work / "maps" / name) << text;
        return (work / "maps" / name).string();
    }
    int check(const std::vector<std::string>& files) {
        // Both streams are emptied first, so a test sees the output of its latest run alone.
        out.str("");
        errors.str("");
        return checkMaps(files, out, errors);
    }

    fs::path work;
    std::ostringstream out, errors;

private:
    std::vector<std::string> _savedRoots;
};

TEST_F(CheckMapsTest, CleanMapsSayNothingAndExitZero) {
    const std::string stage = write("level3.tmx", shippedMap("level3.tmx"));
    const std::string chunk = write("map7.tmx", shippedMap("map7.tmx"));
    EXPECT_EQ(check({stage, chunk}), 0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(errors.str(), "");
}

TEST_F(CheckMapsTest, EachFindingIsALineWithTheFileAndWhereAndTheStatusIsOne) {
    std::string text = shippedMap("level4.tmx");
    // The 11 characters of the old attribute become 12, leaving the map without its "tree" layer.
    // If the text were absent, find would return npos and replace would throw, failing the test
    // rather than checking an unbroken map.
    text.replace(text.find("name=\"tree\""), 11, "name=\"trees\"");
    const std::string broken = write("level4.tmx", text);
    const std::string clean = write("level2.tmx", shippedMap("level2.tmx"));
    const std::string missing = (work / "maps" / "level9.tmx").string();
    EXPECT_EQ(check({clean, broken, missing}), 1);
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // rfind with position 0 tests for a prefix. A line about the clean map matches neither
        // side and fails here.
        EXPECT_TRUE(line.rfind(broken + ": ", 0) == 0 ||
                    line == missing + ": there is no such file")
            << line;
    }
    // One line for the lost layer and one for the absent file; the renamed layer may cause further
    // findings.
    EXPECT_GE(count, 2);
    EXPECT_NE(out.str().find(broken + ": it has 0 tile layers named \"tree\""), std::string::npos)
        << out.str();
}

TEST_F(CheckMapsTest, WithoutTheGamesResourcesItSaysSoAndChecksNothing) {
    // The temporary folder holds a good map but no tables, so the failure cannot come from the
    // map.
    engine::FileUtils::getInstance()->setSearchPaths({work.string()});
    EXPECT_EQ(check({write("level3.tmx", shippedMap("level3.tmx"))}), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(errors.str().find("cannot read the game's tables"), std::string::npos)
        << errors.str();
}

}  // namespace

/*
 * Checks that the digest follows the names and bytes of the files a battle reads, and nothing else
 * in the folder. Each change is measured against the same first digest, so the folder is put back
 * between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "replay/ContentDigest.h"
#include "support/ResourceFolder.h"

namespace {

TEST(ContentDigestTest, AnyChangeToTheContentABattleReadsChangesTheDigest) {
    const std::vector<std::string>& files = ContentDigest::files();
    EXPECT_NE(std::find(files.begin(), files.end(), "maps/level40.tmx"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "res/tankSheet.plist"), files.end());

    ResourceFolder resources;
    resources.write("datas/tank.json", R"({"json": [{"ID": 1, "life": 3}]})");
    resources.write("maps/map1.tmx", "<map/>");
    const uint64_t original = ContentDigest::compute();
    // Unchanged files must give an equal digest, or the differences below would prove nothing.
    EXPECT_EQ(ContentDigest::compute(), original);

    // Changing 3 to 4 keeps the file's length, so a digest of sizes alone would miss it.
    resources.write("datas/tank.json", R"({"json": [{"ID": 1, "life": 4}]})");
    const uint64_t changed = ContentDigest::compute();
    EXPECT_NE(changed, original);
    // The same bytes written anew restore the digest, so the time of writing plays no part.
    resources.write("datas/tank.json", R"({"json": [{"ID": 1, "life": 3}]})");
    EXPECT_EQ(ContentDigest::compute(), original);

    // A file moved to another name is other content too.
    std::filesystem::rename(resources.path("maps/map1.tmx"), resources.path("maps/map2.tmx"));
    EXPECT_NE(ContentDigest::compute(), original);
    // Pictures and sounds play no part.
    std::filesystem::rename(resources.path("maps/map2.tmx"), resources.path("maps/map1.tmx"));
    resources.write("sounds/BG.mp3", "music");
    resources.write("res/game_land.png", "picture");
    EXPECT_EQ(ContentDigest::compute(), original);
}

}  // namespace

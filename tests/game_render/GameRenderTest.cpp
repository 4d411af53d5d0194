/*
 * Points file lookup at the built resources and loads four sprite sheets for a drawing test, then
 * undoes both in TearDown before the base fixture closes.
 */
#include "game_render/GameRenderTest.h"

#include <filesystem>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"

using namespace engine;

void GameRenderTest::SetUp() {
    RenderTest::SetUp();
    _savedSearchPaths = FileUtils::getInstance()->getSearchPaths();
    FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    for (const char* sheet : {"res/uiSheet.plist", "res/ui1Sheet.plist", "res/tankSheet.plist",
                              "res/shadowSheet.plist"}) {
        // The first sheet that fails to load ends SetUp here, and gtest then skips the test body,
        // so no test draws with sprites missing.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
    }
}

void GameRenderTest::TearDown() {
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    FileUtils::getInstance()->setSearchPaths(_savedSearchPaths);
    RenderTest::TearDown();
}

bool GameRenderTest::savePicture(const Image& frame, const std::string& name) {
    std::string folder = FileUtils::getInstance()->getWritablePath() + "pictures/";
    std::filesystem::create_directories(folder);
    return frame.saveToPNG(folder + name + ".png");
}

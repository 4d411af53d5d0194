#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"
#include "support/SheetFixture.h"

using namespace engine;

namespace {

class SpriteFrameCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeSheetFixture(resources.prefix());
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        EngineTest::TearDown();
    }
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    ResourceFolder resources;
};

TEST_F(SpriteFrameCacheTest, RotatedAndTrimmedFramesKnowTheirSizesWithoutAWindow) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheet.plist"));

    SpriteFrame* turned = cache()->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(20, 0, 16, 8));  // sized as it shows

    SpriteFrame* trimmed = cache()->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(16, 16));

    EXPECT_EQ(Sprite::createWithSpriteFrame(turned)->getContentSize(), Size(16, 8));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("trimmed.png")->getContentSize(), Size(16, 16));
    EXPECT_EQ(cache()->getSpriteFrameByName("none.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SpritesSwitchToAFrameByName) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(cache()->getSpriteFrameByName("trimmed.png")));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // An unknown name keeps the picture that was there.
    sprite->setSpriteFrame("none.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(cache()->getSpriteFrameByName("trimmed.png")));
}

TEST_F(SpriteFrameCacheTest, PicturesDecodedAheadLoadAsTheyWouldOneByOne) {
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet.plist"));
    const std::vector<uint8_t> direct =
        TextureCache::getInstance()->addImage("sheet.png")->getPixels();
    cache()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();

    resources.write("broken.png", "\x89PNG\r\n\x1a\n not a picture after all");
    std::ofstream(resources.path() / "broken.plist")
        << "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
           "<string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key><dict>"
           "<key>textureFileName</key><string>broken.png</string></dict></dict></plist>";
    cache()->preloadPictures({"sheet.plist", "broken.plist", "absent.plist"});
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(TextureCache::getInstance()->addImage("sheet.png")->getPixels() == direct);
    EXPECT_NE(cache()->getSpriteFrameByName("plain.png"), nullptr);
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("broken.plist"));
    EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png"), nullptr);
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("absent.plist"));
}

TEST_F(SpriteFrameCacheTest, UnusableSheetsAddNothingAndSayWhy) {
    auto sheetWith = [this](const std::string& name, const std::string& frames,
                            const std::string& picture = "sheet.png") {
        std::ofstream(resources.path() / name)
            << "<plist><dict><key>frames</key><dict>" << frames
            << "</dict><key>metadata</key><dict><key>textureFileName</key><string>" << picture
            << "</string></dict></dict></plist>";
    };
    sheetWith("outside.plist",
              "<key>a.png</key><dict><key>frame</key><string>{{60,0},{16,8}}</string></dict>");
    sheetWith("bad.plist",
              "<key>a.png</key><dict><key>frame</key><string>{{0,0},{x,8}}</string></dict>");
    sheetWith("nopicture.plist",
              "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>",
              "missing.png");
    std::ofstream(resources.path() / "truncated.plist") << "<plist><dict><key>frames</key><dict>";
    struct Case {
        const char* sheet;
        const char* logged;
    } cases[] = {
        {"outside.plist", "outside its picture"}, {"bad.plist", "malformed"},
        {"nopicture.plist", "missing.png"},       {"truncated.plist", "well-formed"},
        {"absent.plist", "cannot read"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(c.sheet)) << c.sheet;
        EXPECT_TRUE(capture.contains(c.logged)) << c.sheet << ": " << capture.text();
        EXPECT_EQ(cache()->getSpriteFrameByName("a.png"), nullptr);
    }
}

}  // namespace

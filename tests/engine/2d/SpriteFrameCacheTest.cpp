/*
 * Loads small sprite sheets and single pictures and checks the frames that come out, both with a
 * texture of their own and placed on a large page shared with other pictures. The fixture writes a
 * good sheet to a temporary folder, and tests add broken ones beside it. SpriteFrameCache,
 * TextureCache and the shared page keep their state between calls, so tests that load something
 * twice empty the caches in between, and TearDown empties them at the end. Refused sheets are
 * judged by the return value, the log and the absence of their frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/Image.h"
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
        // Both caches are process-wide; a sheet left here would let the next test find frames it
        // had not loaded.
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
    // On the sheet this frame lies on its side, 8 wide and 16 high. The rectangle keeps the
    // sheet's position but has width and height swapped to 16 by 8.
    EXPECT_EQ(turned->getRect(), Rect(20, 0, 16, 8));  // sized as it shows

    SpriteFrame* trimmed = cache()->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(16, 16));

    EXPECT_EQ(Sprite::createWithSpriteFrame(turned)->getContentSize(), Size(16, 8));
    // A trimmed frame counts with its size before trimming, so sprites keep their layout although
    // the stored picture is smaller.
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
    // The sheet is first loaded the ordinary way to get pixels to compare with. Both caches are
    // then emptied, or the later load would find the old texture and prove nothing about the
    // preloaded one.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet.plist"));
    const std::vector<uint8_t> direct =
        TextureCache::getInstance()->addImage("sheet.png")->getPixels();
    cache()->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();

    // The file starts with the PNG signature but has no image behind it, so it looks like a PNG
    // until it is decoded.
    resources.write("broken.png", "\x89PNG\r\n\x1a\n not a picture after all");
    std::ofstream(resources.path() / "broken.plist")
        << "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
           "<string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key><dict>"
           "<key>textureFileName</key><string>broken.png</string></dict></dict></plist>";
    // One good sheet, one with an undecodable picture and one that does not exist: the bad ones
    // must not spoil the good one.
    cache()->preloadPictures({"sheet.plist", "broken.plist", "absent.plist"});
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("sheet.plist"));
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing two whole pictures.
    EXPECT_TRUE(TextureCache::getInstance()->addImage("sheet.png")->getPixels() == direct);
    EXPECT_NE(cache()->getSpriteFrameByName("plain.png"), nullptr);
    // Preloading reports nothing here; the bad sheets still have to fail when they are added.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("broken.plist"));
    EXPECT_EQ(TextureCache::getInstance()->addImage("broken.png"), nullptr);
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("absent.plist"));
}

TEST_F(SpriteFrameCacheTest, UnusableSheetsAddNothingAndSayWhy) {
    // Wraps the given frame entries in the least a sheet needs: a frame list and the name of its
    // picture. The picture defaults to the good one, so a fault lies in the frames unless a test
    // names another.
    auto sheetWith = [this](const std::string& name, const std::string& frames,
                            const std::string& picture = "sheet.png") {
        std::ofstream(resources.path() / name)
            << "<plist><dict><key>frames</key><dict>" << frames
            << "</dict><key>metadata</key><dict><key>textureFileName</key><string>" << picture
            << "</string></dict></dict></plist>";
    };
    // The picture is 64 wide and this frame would reach to 60 + 16 = 76.
    sheetWith("outside.plist",
              "<key>a.png</key><dict><key>frame</key><string>{{60,0},{16,8}}</string></dict>");
    sheetWith("bad.plist",
              "<key>a.png</key><dict><key>frame</key><string>{{0,0},{x,8}}</string></dict>");
    sheetWith("nopicture.plist",
              "<key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>",
              "missing.png");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded.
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
        // A refused sheet must leave no frame behind, not even one that was read before the fault
        // was noticed.
        EXPECT_EQ(cache()->getSpriteFrameByName("a.png"), nullptr);
    }
}

// Sheets the HUD draws go onto the shared page of text, where they must show what their own
// picture would.
TEST_F(SpriteFrameCacheTest, FramesOnTheSharedPageShowTheSheetsOwnPixels) {
    // Decoded straight from the file, this copy is the reference for what the page should hold.
    Image sheet;
    ASSERT_TRUE(sheet.initWithFile("sheet.png"));
    ASSERT_TRUE(cache()->addSpriteFramesOnSharedPage("sheet.plist"));
    for (const char* name : {"plain.png", "turned.png", "trimmed.png"}) {
        SpriteFrame* frame = cache()->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        Texture2D* page = frame->getTexture();
        // The texture's width tells the shared page from the sheet's own texture, which is 64
        // wide.
        EXPECT_EQ(page->getPixelsWide(), DynamicAtlas::kPageSize) << name;
        const Rect& rect = frame->getRect();
        // Where the frame lies on the page, with a rotated frame on its side as on the sheet.
        const Size stored =
            frame->isRotated() ? Size(rect.size.height, rect.size.width) : rect.size;
        // This frame lies at the top left corner of the sheet, so its origin on the page is that
        // of the whole sheet. With the sheet placed at x = 100, the turned frame starts at 120,
        // and taking off 100 gives its sheet position of 20.
        const Vec2 origin = cache()->getSpriteFrameByName("plain.png")->getRect().origin;
        for (int y = 0; y < static_cast<int>(stored.height); ++y) {
            for (int x = 0; x < static_cast<int>(stored.width); ++x) {
                const int pageX = static_cast<int>(rect.getMinX()) + x;
                const int pageY = static_cast<int>(rect.getMinY()) + y;
                // Pixels are stored row by row with four bytes each, so the pixel at column 3 of
                // row 1 starts at (page width + 3) * 4.
                const size_t at = (static_cast<size_t>(pageY) * page->getPixelsWide() + pageX) * 4;
                const std::vector<uint8_t>& pixels = page->getPixels();
                // The four bytes are packed with the first one highest, to match getPixel. They
                // are widened before shifting because 255 << 24 does not fit a signed int.
                const uint32_t onPage = (uint32_t{pixels[at]} << 24) |
                                        (uint32_t{pixels[at + 1]} << 16) |
                                        (uint32_t{pixels[at + 2]} << 8) | pixels[at + 3];
                // ASSERT stops at the first wrong pixel, where EXPECT could report hundreds.
                ASSERT_EQ(onPage, sheet.getPixel(pageX - static_cast<int>(origin.x),
                                                 pageY - static_cast<int>(origin.y)))
                    << name << " at " << x << ", " << y;
            }
        }
    }
    // Only the page keeps the picture.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("sheet.png"), nullptr);

    // Its place is given back with the frames, and by a sheet refused, so the sheet added
    // again takes the same place.
    const Vec2 place = cache()->getSpriteFrameByName("plain.png")->getRect().origin;
    // The position was copied before this call, so it stays valid once the frames are gone.
    cache()->removeSpriteFrames();
    std::ofstream(resources.path() / "outside.plist")
        << "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key>"
           "<string>{{60,0},{16,8}}</string></dict></dict><key>metadata</key><dict>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
    EXPECT_FALSE(cache()->addSpriteFramesOnSharedPage("outside.plist"));
    ASSERT_TRUE(cache()->addSpriteFramesOnSharedPage("sheet.plist"));
    // Had the removed sheet or the refused one kept its room, this sheet would have landed
    // somewhere else.
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png")->getRect().origin, place);
}

// Sprites, nine-slice sprites and buttons made from a file find its picture on the page.
TEST_F(SpriteFrameCacheTest, PicturesOnTheSharedPageServeEverySpriteOfTheirFile) {
    SpriteFrame* placed = cache()->addPictureOnSharedPage("sheet.png");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->getTexture()->getPixelsWide(), DynamicAtlas::kPageSize);
    EXPECT_EQ(placed->getRect().size, Size(64, 32));
    // The same pointer means that a second request finds the placed picture and does not use up
    // more of the page.
    EXPECT_EQ(cache()->addPictureOnSharedPage("sheet.png"), placed);
    EXPECT_EQ(SpriteFrame::create("sheet.png"), placed);
    // A part of the picture is given in the picture's own coordinates and moved by its place on
    // the page: with the picture at (10, 20), the part at (4, 2) lies at (14, 22).
    EXPECT_EQ(SpriteFrame::create("sheet.png", Rect(4, 2, 8, 6))->getRect(),
              Rect(placed->getRect().origin + Vec2(4, 2), Size(8, 6)));
    Sprite* sprite = Sprite::create("sheet.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), placed->getTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));

    // A picture too large for a page keeps a texture of its own; none is no frame.
    Image wide;
    // The picture is exactly as wide as the page and 2 high, which is already too large to be
    // placed. Two rows of four bytes per pixel give the buffer size of page width times 8.
    wide.initWithRGBA(DynamicAtlas::kPageSize, 2,
                      std::vector<uint8_t>(static_cast<size_t>(DynamicAtlas::kPageSize) * 8, 255),
                      true);
    ASSERT_TRUE(wide.saveToPNG(resources.path("wide.png")));
    SpriteFrame* own = cache()->addPictureOnSharedPage("wide.png");
    ASSERT_NE(own, nullptr);
    // The frame is still usable, but its texture is the one cached under the file's name, and
    // asking for the picture on the page gives null.
    EXPECT_EQ(own->getTexture(), TextureCache::getInstance()->getTextureForKey("wide.png"));
    EXPECT_EQ(cache()->getPictureOnSharedPage("wide.png"), nullptr);
    LogCapture capture;
    EXPECT_EQ(cache()->addPictureOnSharedPage("absent.png"), nullptr);
    EXPECT_TRUE(capture.contains("absent.png")) << capture.text();
}

}  // namespace

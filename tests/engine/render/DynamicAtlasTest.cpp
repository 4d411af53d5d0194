#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/DynamicAtlas.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// A picture whose every pixel tells where it is: x, y, a tag, opaque.
std::vector<uint8_t> picture(int width, int height, uint8_t tag) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.insert(pixels.end(),
                          {static_cast<uint8_t>(x), static_cast<uint8_t>(y), tag, 255});
        }
    }
    return pixels;
}

// The page's pixel at (x, y) from the top-left, as R, G, B, A.
std::vector<uint8_t> pixelOf(const DynamicAtlas::Region& region, int x, int y) {
    const std::vector<uint8_t>& pixels = region.texture->getPixels();
    const size_t at = (static_cast<size_t>(y) * region.texture->getPixelsWide() + x) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

bool apart(const Rect& a, const Rect& b) {
    // A picture's border is a pixel wide on each side.
    return a.getMaxX() + 2 <= b.getMinX() || b.getMaxX() + 2 <= a.getMinX() ||
           a.getMaxY() + 2 <= b.getMinY() || b.getMaxY() + 2 <= a.getMinY();
}

}  // namespace

TEST(DynamicAtlasTest, PicturesShareAPageApartEachWithItsEdgesCopiedAround) {
    DynamicAtlas atlas;
    DynamicAtlas::Region first = atlas.add(20, 10, picture(20, 10, 1));
    DynamicAtlas::Region second = atlas.add(30, 10, picture(30, 10, 2));
    DynamicAtlas::Region taller = atlas.add(5, 40, picture(5, 40, 3));
    ASSERT_NE(first.texture, nullptr);
    EXPECT_EQ(second.texture, first.texture);
    EXPECT_EQ(taller.texture, first.texture);
    EXPECT_EQ(atlas.getPageCount(), 1u);
    EXPECT_TRUE(apart(first.rect, second.rect));
    EXPECT_TRUE(apart(first.rect, taller.rect));
    EXPECT_TRUE(apart(second.rect, taller.rect));
    const int x = static_cast<int>(second.rect.getMinX());
    const int y = static_cast<int>(second.rect.getMinY());
    EXPECT_EQ(pixelOf(second, x + 7, y + 3), (std::vector<uint8_t>{7, 3, 2, 255}));
    // Outside the corners and edges lie copies of the nearest pixel.
    EXPECT_EQ(pixelOf(second, x - 1, y - 1), (std::vector<uint8_t>{0, 0, 2, 255}));
    EXPECT_EQ(pixelOf(second, x + 30, y + 4), (std::vector<uint8_t>{29, 4, 2, 255}));
    EXPECT_EQ(pixelOf(second, x + 12, y + 10), (std::vector<uint8_t>{12, 9, 2, 255}));
}

TEST(DynamicAtlasTest, AFreedPlaceIsTakenAgainAndPagesComeAndGoAsNeeded) {
    DynamicAtlas atlas;
    DynamicAtlas::Region kept = atlas.add(100, 30, picture(100, 30, 1));
    DynamicAtlas::Region freed = atlas.add(100, 30, picture(100, 30, 2));
    atlas.remove(freed);
    DynamicAtlas::Region again = atlas.add(90, 29, picture(90, 29, 3));
    EXPECT_EQ(again.rect.origin, freed.rect.origin);
    EXPECT_EQ(pixelOf(again, static_cast<int>(again.rect.getMinX()) + 1,
                      static_cast<int>(again.rect.getMinY())),
              (std::vector<uint8_t>{1, 0, 3, 255}));

    // More than a page holds opens a second one, which goes once it is empty again.
    std::vector<DynamicAtlas::Region> many;
    while (atlas.getPageCount() == 1) {
        many.push_back(atlas.add(500, 100, picture(500, 100, 4)));
    }
    EXPECT_NE(many.back().texture, kept.texture);
    atlas.remove(many.back());
    EXPECT_EQ(atlas.getPageCount(), 1u);

    // Too large for a page: a page of its own, gone with the picture.
    DynamicAtlas::Region wide =
        atlas.add(DynamicAtlas::kPageSize + 10, 20, picture(DynamicAtlas::kPageSize + 10, 20, 5));
    ASSERT_NE(wide.texture, nullptr);
    EXPECT_EQ(wide.texture->getPixelsWide(), DynamicAtlas::kPageSize + 12);
    EXPECT_EQ(atlas.getPageCount(), 2u);
    atlas.remove(wide);
    EXPECT_EQ(atlas.getPageCount(), 1u);
}

TEST(DynamicAtlasTest, AnEmptyOrMismatchedPictureGetsNoPlace) {
    DynamicAtlas atlas;
    EXPECT_EQ(atlas.add(0, 10, {}).texture, nullptr);
    EXPECT_EQ(atlas.add(4, 4, picture(4, 3, 1)).texture, nullptr);
    atlas.remove(DynamicAtlas::Region());
    EXPECT_EQ(atlas.getPageCount(), 0u);
}

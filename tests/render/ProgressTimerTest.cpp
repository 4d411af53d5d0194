/*
 * Checks that a radial progress timer lights the sector its percentage stands for, clockwise from
 * the top or the other way when reversed. A white 40 x 40 sprite is drawn on black, and sample
 * points in the four quarters and near one sweep edge are compared with the flags of the case.
 */
#include <gtest/gtest.h>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

constexpr uint32_t kWhite = rgba(255, 255, 255);
constexpr uint32_t kBlack = rgba(0, 0, 0);

struct RadialCase {
    const char* name;
    float percentage;
    bool reverse;
    // Lit or not at: top-right, bottom-right, bottom-left, top-left, and two points either side
    // of the 80 per cent line in the top-left quarter.
    bool topRight, bottomRight, bottomLeft, topLeft, beforeEighty, afterEighty;
};

void PrintTo(const RadialCase& c, std::ostream* os) {
    *os << c.name;
}

class RadialProgress : public RenderTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialProgress, ShowsTheSectorItsPercentageSweeps) {
    const RadialCase& c = GetParam();
    Scene* scene = Scene::create();
    ProgressTimer* timer = ProgressTimer::create(
        Sprite::createWithTexture(solidTexture(Color4B(255, 255, 255, 255), 40, 40)));
    timer->setPercentage(c.percentage);
    timer->setReverseDirection(c.reverse);
    timer->setPosition(160, 120);  // covers 140..180 × 100..140
    scene->addChild(timer);
    Image frame = drawFrame(scene);
    // Lit means exactly white, so a blended edge pixel would count as unlit. The sample points
    // therefore keep clear of the sector edges.
    auto lit = [&frame](int x, int y) { return pixelAt(frame, x, y) == kWhite; };
    EXPECT_EQ(lit(170, 130), c.topRight);
    EXPECT_EQ(lit(170, 110), c.bottomRight);
    EXPECT_EQ(lit(150, 110), c.bottomLeft);
    EXPECT_EQ(lit(150, 130), c.topLeft);
    // Angles run clockwise from the top about (160, 120). At 80 per cent the sweep ends at 0.8 x
    // 360 = 288 degrees, so the point at 278 is lit and the one at 342 is not.
    EXPECT_EQ(lit(145, 122), c.beforeEighty);  // 278 degrees round
    EXPECT_EQ(lit(155, 135), c.afterEighty);   // 342 degrees round
    // Five pixels beyond the right edge at 180, so it stays black whatever the percentage.
    EXPECT_EQ(hex(pixelAt(frame, 185, 120)), hex(kBlack));
}

// Reversed, 25 per cent sweeps from 360 back to 270 degrees, which is the top-left quarter and
// both of the points within it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RadialProgress,
    ::testing::Values(RadialCase{"zero", 0, false, false, false, false, false, false, false},
                      RadialCase{"quarter", 25, false, true, false, false, false, false, false},
                      RadialCase{"eighty", 80, false, true, true, true, false, true, false},
                      RadialCase{"full", 100, false, true, true, true, true, true, true},
                      RadialCase{"quarterReversed", 25, true, false, false, false, true, true,
                                 true}),
    CaseName());

}  // namespace

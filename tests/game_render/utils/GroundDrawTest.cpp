#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game_render/GameRenderTest.h"
#include "utils/Ground.h"

using namespace engine;

namespace {

constexpr uint32_t kBackdrop = rgba(200, 0, 200);

class GroundDrawTest : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        ASSERT_TRUE(picture.initWithFile(Ground::kPicture));
    }

    // The frame with a ground of `size` whose bottom-left corner is at `corner`, over a
    // backdrop of a colour the grass never has.
    Image drawGround(const Size& size, const Vec2& corner) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(200, 0, 200, 255)));
        Ground* ground = Ground::create(size);
        EXPECT_NE(ground, nullptr);
        if (ground != nullptr) {
            ground->setAnchorPoint(Vec2(0, 0));
            ground->setPosition(corner);
            scene->addChild(ground);
        }
        return drawFrame(scene);
    }

    // What the area shows `right` pixels right of and `down` pixels below its top-left corner.
    uint32_t patternAt(int right, int down) const {
        const int period = picture.getWidth() - 2;
        return picture.getPixel(1 + right % period, 1 + down % period);
    }

    Image picture;
};

}  // namespace

TEST_F(GroundDrawTest, RepeatsThePeriodFromTheTopLeftAndStopsAtTheEdges) {
    // Two and a half periods across, one and a half down: a part period on the right and at
    // the bottom.
    const int period = picture.getWidth() - 2;
    const int wide = period * 5 / 2;
    const int high = period * 3 / 2;
    const Vec2 corner(20, 30);
    Image frame = drawGround(Size(wide, high), corner);
    EXPECT_TRUE(savePicture(frame, "ground"));
    const int left = static_cast<int>(corner.x);
    const int top = static_cast<int>(corner.y) + high - 1;  // y up
    struct Case {
        int right, down;
    };
    const Case inside[] = {{0, 0},
                           {period - 1, 0},
                           {period, 0},
                           {period + 7, period + 3},
                           {2 * period + 5, 11},
                           {wide - 1, high - 1}};
    for (const Case& c : inside) {
        EXPECT_EQ(pixelAt(frame, left + c.right, top - c.down), patternAt(c.right, c.down))
            << c.right << ", " << c.down;
    }
    EXPECT_EQ(pixelAt(frame, left + wide, top), kBackdrop);
    EXPECT_EQ(pixelAt(frame, left, top - high), kBackdrop);
    EXPECT_EQ(pixelAt(frame, left - 1, top), kBackdrop);
    EXPECT_EQ(pixelAt(frame, left, top + 1), kBackdrop);
}

TEST_F(GroundDrawTest, AFieldFarLargerThanTheWindowDrawsOnlyWhatShowsInOneCall) {
    const int period = picture.getWidth() - 2;
    const Vec2 corner(-50 * period, -50 * period);
    Image frame = drawGround(Size(100 * period, 100 * period), corner);
    // The backdrop and the ground.
    Renderer* renderer = Director::getInstance()->getRenderer();
    EXPECT_EQ(renderer->getDrawCalls(), 2u);
    const int across = kWindowWidth / period + 2;
    const int down = kWindowHeight / period + 2;
    EXPECT_LE(renderer->getQuadCount(), 1u + static_cast<unsigned>(across * down));
    // Periods lie at whole multiples from the top-left corner, which is far off screen.
    EXPECT_EQ(pixelAt(frame, 0, kWindowHeight - 1),
              patternAt(50 * period, 50 * period - kWindowHeight));
}

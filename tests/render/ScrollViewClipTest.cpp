#include <gtest/gtest.h>

#include "engine/2d/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "render/RenderFixture.h"

using namespace engine;

namespace {

constexpr uint32_t kRed = rgba(255, 0, 0);
constexpr uint32_t kBlack = rgba(0, 0, 0);

using ScrollViewClipTest = RenderTest;

TEST_F(ScrollViewClipTest, ContentShowsOnlyInsideTheViewWhileClippingIsOn) {
    Scene* scene = Scene::create();
    ui::ScrollView* view = ui::ScrollView::create();
    view->setContentSize(Size(100, 80));
    // The view covers 60..160 across and 50..130 up; the samples below lie within a few pixels of
    // those edges, on both sides.
    view->setPosition(60, 50);
    view->setInnerContainerSize(Size(400, 400));
    view->setScrollBarEnabled(false);
    Sprite* content = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255), 400, 400));
    content->setAnchorPoint(Vec2(0, 0));
    view->addChild(content);
    scene->addChild(view);

    Image frame = drawFrame(scene);
    EXPECT_EQ(hex(pixelAt(frame, 61, 51)), hex(kRed));
    EXPECT_EQ(hex(pixelAt(frame, 158, 128)), hex(kRed));
    EXPECT_EQ(hex(pixelAt(frame, 58, 90)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 162, 90)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 100, 132)), hex(kBlack));
    EXPECT_EQ(hex(pixelAt(frame, 100, 47)), hex(kBlack));

    view->setClippingEnabled(false);
    frame = drawFrame(scene);
    // x = 200 is 40 pixels past the view's right edge.
    EXPECT_EQ(hex(pixelAt(frame, 200, 100)),
              hex(kRed));  // the content starts at its top: y up to 130
}

// A bar always shown along the bottom of a horizontal list: inside, it lies over the content;
// outside, it shows below the view though the view clips, and the content shows whole.
TEST_F(ScrollViewClipTest, AScrollBarOutsideTheViewShowsBeyondTheClipAndCoversNoContent) {
    struct Case {
        bool outside;
        bool barBelowView, barOverContent;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.outside);
        Scene* scene = Scene::create();
        ui::ScrollView* view = ui::ScrollView::create();
        view->setDirection(ui::ScrollView::Direction::HORIZONTAL);
        view->setContentSize(Size(100, 80));
        view->setPosition(60, 50);
        view->setInnerContainerSize(Size(400, 80));
        view->setScrollBarAutoHideEnabled(false);
        view->setScrollBarOutside(c.outside);
        Sprite* content = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 255), 400, 80));
        content->setAnchorPoint(Vec2(0, 0));
        view->addChild(content);
        scene->addChild(view);

        // The bar is 10 thick, 4 from the view's bottom edge, from the view's left end on.
        Image frame = drawFrame(scene);
        EXPECT_EQ(pixelAt(frame, 70, 41) != kBlack, c.barBelowView) << hex(pixelAt(frame, 70, 41));
        EXPECT_EQ(pixelAt(frame, 70, 59) != kRed, c.barOverContent) << hex(pixelAt(frame, 70, 59));
        EXPECT_EQ(hex(pixelAt(frame, 140, 41)), hex(kBlack));  // beyond the bar's end
    }
}

}  // namespace

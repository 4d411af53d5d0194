/*
 * Checks that changing a label's text stops allocating once the label has shown each text of a
 * small set. Both tests build a label from a fixture font, cycle through four texts unmeasured so
 * that buffers can grow, then repeat the cycle inside allocationsOf and expect a count of zero.
 * The first only sets the string; the second also steps the run loop after each change, so a whole
 * frame is measured.
 */
#include <gtest/gtest.h>

#include "allocation/CountingAllocator.h"
#include "engine/2d/Label.h"
#include "engine/platform/RunLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/EngineTest.h"
#include "support/FixtureFonts.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

class ChangedLabelTest : public EngineTest {};

// A battle's clock changes its text every second: once laid out, a short text laid out again
// allocates nothing.
TEST_F(ChangedLabelTest, AShortTextChangedAgainAndAgainAllocatesNothing) {
    ResourceFolder resources;
    writeFixtureBMFont(resources);
    Label* clock = Label::createWithBMFont("fonts/fixture.fnt", "AB");
    ASSERT_NE(clock, nullptr);
    scene->addChild(clock);
    const char* const texts[] = {"AB BA", "B A", "AAB\nB", "BBA A"};
    auto show = [&](int i) { clock->setString(texts[i % 4]); };
    // One pass over the texts, the two-line one included, so that whatever each needs exists
    // before counting starts.
    for (int i = 0; i < 4; ++i) {
        show(i);
    }
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < 40; ++i) {
            show(i);
        }
    });
    EXPECT_EQ(made.count, 0u) << "the first from:\n" << made.firstStack;
    // The last change has i = 39, and 39 % 4 = 3 picks the fourth text, which has no line break.
    EXPECT_EQ(clock->getString(), "BBA A");
    EXPECT_EQ(clock->getLineCount(), 1u);
}

class ChangedDrawnLabelTest : public RenderTest {};

// Drawn, a TrueType text changed is drawn again into buffers the label and its font keep.
TEST_F(ChangedDrawnLabelTest, AShortTrueTypeTextChangedAndDrawnAgainAllocatesNothing) {
    ResourceFolder resources;
    writeFixtureTTF(resources);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Label* clock = Label::createWithTTF("04:59", "fonts/sans.ttf", 24);
    ASSERT_NE(clock, nullptr);
    clock->setPosition(100, 100);
    scene->addChild(clock);
    const char* const texts[] = {"04:58", "04:57", "04:11", "03:00"};
    auto frame = [&](int i) {
        clock->setString(texts[i % 4]);
        RunLoop::step(1.0f / 60.0f);
    };
    // Two rounds of the texts, which hold every character the measured frames show.
    for (int i = 0; i < 8; ++i) {
        frame(i);
    }
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < 20; ++i) {
            frame(i);
        }
    });
    EXPECT_EQ(made.count, 0u) << "the first from:\n" << made.firstStack;
}

}  // namespace

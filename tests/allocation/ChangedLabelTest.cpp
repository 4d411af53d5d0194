#include <gtest/gtest.h>

#include "allocation/CountingAllocator.h"
#include "engine/2d/Label.h"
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
    for (int i = 0; i < 4; ++i) {
        show(i);
    }
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < 40; ++i) {
            show(i);
        }
    });
    EXPECT_EQ(made.count, 0u) << "the first from:\n" << made.firstStack;
    EXPECT_EQ(clock->getString(), "BBA A");
    EXPECT_EQ(clock->getLineCount(), 1u);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "allocation/CountingAllocator.h"
#include "engine/platform/SilentAudioEngine.h"
#include "support/ResourceFolder.h"

using namespace engine;

namespace {

// Every shot of a battle plays a sound: once a sound has been found, playing it again must
// look nothing up, as a real engine keeps what it loaded.
TEST(SoundAllocationTest, AnEffectPlayedAgainOnTheSilentEngineAllocatesNothing) {
    ResourceFolder resources;
    const std::string name = "sounds/sa_hit_steel.mp3";
    resources.write(name, "never decoded by the silent engine");
    SilentAudioEngine audio;
    ASSERT_NE(audio.playEffect(name, false, 1.0f, 0.0f, 1.0f), 0u);
    unsigned played = 0;
    const Allocations made = allocationsOf([&] {
        for (int i = 0; i < 10; ++i) {
            played += audio.playEffect(name, false, 1.0f, 0.0f, 1.0f) != 0 ? 1 : 0;
        }
    });
    EXPECT_EQ(made.count, 0u) << "the first from:\n" << made.firstStack;
    EXPECT_EQ(played, 10u);
    EXPECT_EQ(audio.playEffect("sounds/none.mp3", false, 1.0f, 0.0f, 1.0f), 0u);
}

}  // namespace

/*
 * Changes state that the whole process shares, calls resetEngine and checks that the start-up
 * state is back: settings, caches, observers, clock, random generator, search paths and backend.
 * Game singletons held in a ResettableInstance are followed through deletion and remaking, and the
 * font test checks that reports already made are forgotten. The last test leaves resetEngine out
 * and shows that the scoped guards restore the clock and the generator by themselves.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/EngineReset.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/ResettableInstance.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Draws from the shared generator, so each call moves it on for whoever draws next.
std::vector<uint32_t> draws(int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::generator()());
    }
    return values;
}

// Whatever a test changed, the reset puts back as the process started.
TEST(EngineResetTest, EverySingletonAndHiddenGlobalIsAsAtStartUp) {
    // This pointer is used again after the reset, so the Director has to be restored in place and
    // not replaced.
    Director* director = Director::getInstance();
    std::vector<std::string> roots = FileUtils::getInstance()->getSearchPaths();
    // Starts from the reset sequence, so `fresh` does not depend on what earlier tests drew. The
    // same three numbers must come after resetEngine, despite the seed of 99 in between.
    Random::reset();
    std::vector<uint32_t> fresh = draws(3);

    director->setContentScaleFactor(2.0f);
    director->setDesignResolutionSize(800, 600, ResolutionPolicy::NO_BORDER);
    director->setFrameSize(400, 300);
    director->setAnimationInterval(1.0 / 30.0);
    director->runWithScene(Scene::create());
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(Texture2D::createEmpty(4, 4), Rect(0, 0, 4, 4)), "frame");
    GLProgramCache::getInstance()->addGLProgram(
        GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                        GLProgram::kPositionTextureColorFrag),
        "extra");
    int heard = 0;
    Scene* observer = Scene::create();
    // The callback refers to a local variable, so the observer must not outlive this test. The
    // count staying at 0 after the later post shows that the reset dropped it.
    NotificationCenter::getInstance()->addObserver(
        observer, [&heard](Ref*) { ++heard; }, "reset-news");
    Clock::setSource([] { return int64_t{42}; });
    Random::seed(99);
    FileUtils::getInstance()->setSearchPaths({"/tmp"});
    PlatformBackend::setInstance(std::make_unique<HeadlessBackend>(Size(10, 10)));

    resetEngine();

    EXPECT_EQ(director->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(director->getWinSize(), Size(1920, 1440));
    EXPECT_EQ(director->getFrameSize(), Size(1920, 1440));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getOpenGLView(), nullptr);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("frame"), nullptr);
    EXPECT_EQ(GLProgramCache::getInstance()->getGLProgram("extra"), nullptr);
    // The cache is not merely emptied: the built-in program is there after the reset, while
    // "extra" is gone.
    EXPECT_NE(GLProgramCache::getInstance()->getGLProgram(GLProgramCache::kPositionTextureColor),
              nullptr);
    NotificationCenter::getInstance()->postNotification("reset-news");
    EXPECT_EQ(heard, 0);
    EXPECT_NE(Clock::nowMillis(), 42);
    EXPECT_EQ(draws(3), fresh);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), roots);
    // The size comes from the backend once a view is opened, so getting the headless default here
    // shows that the 10 by 10 backend was replaced.
    PlatformBackend::getInstance()->openView("after");
    EXPECT_EQ(director->getFrameSize(),
              Size(HeadlessBackend::kDefaultWidth, HeadlessBackend::kDefaultHeight));
}

// A game singleton made on first use: the reset deletes it, and the next use makes it again.
struct Counted {
    // The count lives outside the object, so it can be read after the deletion without making a
    // new instance.
    static int& alive() {
        static int count = 0;
        return count;
    }
    static Counted* instance() {
        static ResettableInstance<Counted> made([] { return new Counted(); });
        return made.get();
    }
    Counted() { ++alive(); }
    // Runs in the middle of resetEngine, and the call below adds a reset step while the steps are
    // being worked through, so that pass has to cope with a list that grows.
    ~Counted() {
        --alive();
        // A first use of another singleton from inside the reset.
        Later::instance();
    }
    int value = 0;

    struct Later {
        static Later* instance() {
            static ResettableInstance<Later> made([] { return new Later(); });
            return made.get();
        }
    };
};

TEST(EngineResetTest, GameSingletonsAreMadeAgainAfterTheReset) {
    // Differs from the initial 0, so the value read after the reset tells a new object from the
    // old one.
    Counted::instance()->value = 7;
    EXPECT_EQ(Counted::instance()->value, 7);
    EXPECT_EQ(Counted::alive(), 1);
    resetEngine();
    EXPECT_EQ(Counted::alive(), 0);
    EXPECT_EQ(Counted::instance()->value, 0);
    EXPECT_EQ(Counted::alive(), 1);
    // The step the singleton added while the reset ran runs in the next reset.
    resetEngine();
    EXPECT_EQ(Counted::alive(), 0);
}

TEST(EngineResetTest, TheDefaultFaceStandsInNoMoreAndUnusableFilesAreReportedAgain) {
    // A root that does not exist, so the font file cannot be found and the default face has to
    // step in.
    FileUtils::getInstance()->setSearchPaths({"/nonexistent"});
    TrueTypeFont::setDefaultFaceStandsIn(true);
    {
        LogCapture first;
        EXPECT_NE(TrueTypeFont::open("fonts/gone.ttf", 20), nullptr);
        EXPECT_TRUE(first.contains("the default face stands in")) << first.text();
    }
    resetEngine();
    EXPECT_EQ(TrueTypeFont::open("fonts/gone.ttf", 20), nullptr);
    TrueTypeFont::setDefaultFaceStandsIn(true);
    // The path is the one reported before the reset. A second report shows that the record of
    // files already reported was cleared.
    LogCapture again;
    EXPECT_NE(TrueTypeFont::open("fonts/gone.ttf", 20), nullptr);
    EXPECT_TRUE(again.contains("the default face stands in")) << again.text();
    TrueTypeFont::setDefaultFaceStandsIn(false);
}

TEST(EngineResetTest, ScopedGuardsPutTheClockAndTheGeneratorBack) {
    Random::seed(5);
    // Four numbers from seed 5 serve as the yardstick. The sequence is then started over and
    // stopped after two, so the guard below takes over a generator in mid-sequence.
    std::vector<uint32_t> expected = draws(4);
    Random::seed(5);
    draws(2);
    {
        ScopedClock clock([] { return int64_t{7}; });
        ScopedSeed seed(123);
        EXPECT_EQ(Clock::nowMillis(), 7);
        // An independent generator with the same seed, which shows that ScopedSeed starts the
        // shared one at the beginning of the 123 sequence.
        std::mt19937 reference(123);
        EXPECT_EQ(draws(1), std::vector<uint32_t>{static_cast<uint32_t>(reference())});
    }
    EXPECT_NE(Clock::nowMillis(), 7);
    // Must be the third and fourth numbers. A guard that only seeded with 5 again would give the
    // first and second.
    std::vector<uint32_t> rest = draws(2);
    EXPECT_EQ(rest, std::vector<uint32_t>(expected.begin() + 2, expected.end()));
}

}  // namespace

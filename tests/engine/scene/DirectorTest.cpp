/*
 * Checks when the Director swaps one scene for another and how the frame size decides which part
 * of the design area is visible. The scene tests advance the Director with step() and read the
 * running scene or a journal that scenes write as they enter and exit. The resolution tests check
 * the arithmetic on a DesignResolution alone, then through the Director and its size event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "support/EngineTest.h"

using engine::Scene;

namespace {

// The journal is borrowed and written to on every enter and exit, so it has to outlive the scene.
class JournalScene : public Scene {
public:
    static JournalScene* create(std::vector<std::string>* journal, const std::string& name) {
        auto* scene = new JournalScene();
        scene->_journal = journal;
        scene->setName(name);
        return engine::autoreleased(scene, scene->init());
    }
    void onEnter() override {
        Scene::onEnter();
        _journal->push_back("enter " + getName());
    }
    void onExit() override {
        Scene::onExit();
        _journal->push_back("exit " + getName());
    }

private:
    std::vector<std::string>* _journal = nullptr;
};

using DirectorTest = EngineTest;

TEST_F(DirectorTest, AFadeShowsTheNewSceneAfterItsDurationAndEntersAndExitsOnce) {
    std::vector<std::string> journal;
    // SetUp leaves a scene running and runWithScene accepts no second one, so the Director is
    // emptied first.
    director()->reset();
    JournalScene* first = JournalScene::create(&journal, "home");
    first->retain();  // to look at it after the Director let it go
    director()->runWithScene(first);
    JournalScene* second = JournalScene::create(&journal, "loading");
    director()->replaceScene(engine::TransitionFade::create(0.15f, second));

    int framesUntilShown = 0;
    // The limit of 100 makes a fade that never finishes fail below instead of hanging the run.
    while (director()->getRunningScene() != second && framesUntilShown < 100) {
        step(1);
        ++framesUntilShown;
    }
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(framesUntilShown, 10);  // the transition enters on frame 1, then 9 frames of fade
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    // The one reference left is the retain above: the Director and the transition have both let
    // the old scene go.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();
    // Extra frames would bring out a second entry or a late exit in the journal.
    step(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter home", "exit home", "enter loading"}));
    director()->reset();  // the scenes write to `journal`, which ends with this test
}

TEST_F(DirectorTest, ADirectReplaceSwitchesAtTheEndOfTheFrame) {
    Scene* next = Scene::create();
    scene->retain();
    director()->replaceScene(next);
    EXPECT_NE(director()->getRunningScene(), next);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(scene->isRunning());
    scene->release();
}

TEST_F(DirectorTest, PausingStopsTimersButNotSceneChanges) {
    int fired = 0;
    scene->schedule([&fired](float) { ++fired; }, "tick");
    director()->pause();
    step(5);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(director()->isPaused());
    director()->resume();
    step(5);
    // Five, not ten: the frames spent paused are not made up for.
    EXPECT_EQ(fired, 5);
}

// NO_BORDER takes the larger of the two scales. For 1280 x 720 those are 1280/1920 = 0.667 and
// 720/1440 = 0.5, so the visible height is 720/0.667 = 1080, and the other 360 are split into 180
// at either end. For 800 x 800 the height decides with 0.556, which leaves 1440 of the width and
// crops 240 on either side. The last two frames have the design's 4:3 shape and lose nothing.
TEST(DesignResolutionTest, NoBorderCoversTheWindowAndCropsEvenly) {
    struct Case {
        float frameW, frameH;
        float visibleW, visibleH;
        float originX, originY;
    } cases[] = {
        {1280, 720, 1920, 1080, 0, 180},  // wider than the design: top and bottom cropped
        {800, 800, 1440, 1440, 240, 0},   // squarer: left and right cropped
        {1920, 1440, 1920, 1440, 0, 0},
        {960, 720, 1920, 1440, 0, 0},
    };
    for (const Case& c : cases) {
        engine::DesignResolution r(engine::Size(1920, 1440), engine::Size(c.frameW, c.frameH),
                                   engine::ResolutionPolicy::NO_BORDER);
        EXPECT_NEAR(r.getVisibleSize().width, c.visibleW, 1e-3f) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(r.getVisibleSize().height, c.visibleH, 1e-3f) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(r.getVisibleOrigin().x, c.originX, 1e-3f) << c.frameW << "x" << c.frameH;
        EXPECT_NEAR(r.getVisibleOrigin().y, c.originY, 1e-3f) << c.frameW << "x" << c.frameH;
    }
}

TEST_F(DirectorTest, VisibleAreaFollowsTheFrameSize) {
    director()->setFrameSize(1280, 720);
    EXPECT_NEAR(director()->getVisibleSize().height, 1080, 1e-3f);
    EXPECT_NEAR(director()->getVisibleOrigin().y, 180, 1e-3f);
    EXPECT_EQ(director()->getWinSize(), engine::Size(1920, 1440));
    // The window's top-left pixel is the visible area's top-left corner.
    engine::Vec2 p = director()->getDesignResolution().windowToDesign(engine::Vec2(0, 0));
    EXPECT_NEAR(p.x, 0, 1e-3f);
    // Window y grows downwards and design y upwards, so the top edge is the origin plus the
    // visible height: 180 + 1080 = 1260.
    EXPECT_NEAR(p.y, 1260, 1e-3f);
}

TEST_F(DirectorTest, AFrameOfAnotherSizeIsAnnouncedOnceAndTheSameSizeNotAtAll) {
    std::vector<engine::Size> heard;
    director()->getEventDispatcher()->addCustomEventListener(
        engine::Director::EVENT_FRAME_SIZE_CHANGED,
        [&heard](engine::EventCustom*) { heard.push_back(director()->getVisibleSize()); });
    // This is the size the frame already has, so it counts as no change. For 1680 x 720 the width
    // decides with 0.875, and 720/0.875 gives the 822.86 expected below.
    director()->setFrameSize(1920, 1440);
    director()->setFrameSize(1680, 720);
    director()->setFrameSize(1680, 720);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].height, 822.86f, 0.01f) << "listeners see the new visible area";
}

}  // namespace

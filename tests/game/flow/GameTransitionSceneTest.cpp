/*
 * Follows the loading scene from its creation to the scene that takes its place. Creating it
 * clears the last battle's participants and stops the music; while it is up it animates a caption
 * and either loads the content or offers the host an ad, and after two seconds it hands over to
 * the home scene, a battle or the stage selection. The tests drive this with simulated time and
 * look at the running scene, the shared managers and the recorded host and audio calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneFlow.h"
#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/Label.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "flow/GameTransitionScene.h"
#include "game/FakeBattleScene.h"
#include "game/SceneTest.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "support/ResourceFolder.h"
#include "world/MovingObject.h"

namespace {

// A bare MovingObject, enough to register a participant without building a tank.
class Body : public MovingObject {
public:
    static Body* create() { return engine::autoreleased(new Body(), true); }
};

class GameTransitionSceneTest : public SceneTest {
protected:
    // Replacing a scene takes effect on the next frame, so one step is needed before the loading
    // scene is the running one. The pointer is for use while that scene is up.
    GameTransitionScene* open(EGameSceneType type, EGameMode mode) {
        GameTransitionScene* loading = GameTransitionScene::create(type, mode);
        director()->replaceScene(loading);
        step(1);
        return loading;
    }
};

TEST_F(GameTransitionSceneTest, TheCaptionRunsItsDotsEveryThreeTenthsKeepingTwoAtTheFourthStep) {
    const char* const captions[] = {"Loading",   "Loading.", "Loading..",
                                    "Loading..", "Loading",  "Loading."};
    // The captions repeat after four steps: 4 reads like 0 and 5 like 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(GameTransitionScene::captionFor(i), captions[i]);
    }
    GameTransitionScene* loading = open(SCENE_HOME, MODE_ARENA_ELIMINATION);
    std::vector<std::string> shown;
    // Four ticks take 1.2 s, well inside the two seconds after which the scene and its label are
    // replaced. The first tick shows step 0, so the dots start on the second.
    for (int tick = 0; tick < 4; ++tick) {
        run(0.3f);
        shown.push_back(loading->getLoadingLabel()->getString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading.."}));
}

TEST_F(GameTransitionSceneTest, TheFirstLoadingSceneLoadsTheContentAndAsksForNoAd) {
    // With the cache emptied, the frames found below must come from this load and not from an
    // earlier test.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The host would accept an ad, so the empty call list at the end is due to the first-load mode
    // and not to a refusal.
    host = &installRecordingHost({{"CanPlayNativeAd", 1}});
    open(SCENE_HOME, MODE_FIRST_LOAD);
    EXPECT_GT(DataManager::getInstance()->getTankPropertyCount(), 0u);
    for (const char* frame :
         {"ui_wasd.png", "ui_btn_vs.png", "tank_skin_0_1_1.png", "game_boom_1.png"}) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr)
            << frame;
    }
    EXPECT_NE(engine::AnimationCache::getInstance()->getAnimation("ani_boom"), nullptr);
    EXPECT_EQ(host->methods(), std::vector<std::string>{});
}

TEST_F(GameTransitionSceneTest, TheHomeSceneNamesTheTablesAndSheetsTheFirstLoadCouldNotRead) {
    {
        ResourceFolder damaged;
        // The table breaks off in the middle of an object and the sheet is empty, which covers
        // both kinds of content the notice has to name.
        damaged.write("datas/tank.json", R"({"json": [{"ID": 1, "life")");
        damaged.write("res/tankSheet.plist", "");
        // The other files come from the real resources. The folder's two damaged files must still
        // be found ahead of their sound copies, or the list of unloaded content would be empty.
        engine::FileUtils::getInstance()->addSearchPath(KORVANE_RESOURCES);
        // Cached frames would hide the damage if the sheet counted as loaded already.
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::LogCapture log;
        open(SCENE_HOME, MODE_FIRST_LOAD);
        EXPECT_EQ(SceneFlow::getUnloadedContent(),
                  (std::vector<std::string>{"datas/tank.json", "res/tankSheet.plist"}));
        EXPECT_TRUE(log.contains("the sheet res/tankSheet.plist is unusable")) << log.text();
        // Just past the two-second wait, so the home scene is up.
        run(2.05f);
        auto* home = shownSceneAs<HomeScene>();
        ASSERT_NE(home, nullptr);
        engine::Label* notice = labelMentioning(home, "datas/tank.json, res/tankSheet.plist");
        ASSERT_NE(notice, nullptr);
        EXPECT_NE(notice->getString().find("Reinstall Korvane"), std::string::npos);
    }
    // Mended files leave nothing to tell.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The second load must start its list of unloaded content afresh; adding to the old one would
    // keep reporting the two mended files.
    open(SCENE_HOME, MODE_FIRST_LOAD);
    EXPECT_TRUE(SceneFlow::getUnloadedContent().empty());
    run(2.05f);
    ASSERT_NE(shownSceneAs<HomeScene>(), nullptr);
    EXPECT_EQ(labelMentioning(shownScene(), "damaged"), nullptr);
}

TEST_F(GameTransitionSceneTest, EveryLaterLoadingSceneOffersTheHostANativeAd) {
    host = &installRecordingHost({{"CanPlayNativeAd", 1}, {"PlayNativeAd", 0}});
    GameTransitionScene* loading = open(SCENE_HOME, MODE_ARENA_TIMED);
    EXPECT_EQ(host->methods(), (std::vector<std::string>{"CanPlayNativeAd", "PlayNativeAd"}));
    // Half the 1920 x 1440 frame wide, 60 % high, centred 90 above the middle: the host gets
    // the size and the top-left corner.
    EXPECT_EQ(host->calls[1].arguments, (HostArguments{960, 864, 480, 378}));
    // The caption makes room for the ad as soon as the host says it can play one, even though
    // PlayNativeAd answers 0 here.
    EXPECT_FLOAT_EQ(loading->getLoadingLabel()->getPositionY(),
                    director()->getVisibleOrigin().y + 200);

    // A new host starts with an empty record. Its refusal must end the exchange after one question
    // and leave the caption at mid-height.
    host = &installRecordingHost({{"CanPlayNativeAd", 0}});
    loading = open(SCENE_HOME, MODE_ARENA_TIMED);
    EXPECT_EQ(host->methods(), std::vector<std::string>{"CanPlayNativeAd"});
    EXPECT_FLOAT_EQ(loading->getLoadingLabel()->getPositionY(),
                    director()->getVisibleOrigin().y + director()->getVisibleSize().height / 2);
}

TEST_F(GameTransitionSceneTest, LoadingClearsTheParticipantsAndStopsTheMusic) {
    {
        FakeBattleScene battle;
        UserManager::getInstance()->createUser(Body::create(), false);
        ASSERT_EQ(UserManager::getInstance()->getUsers().size(), 1u);
        // Leaves only the calls made by create, so that front() is the first of those.
        audio->calls.clear();
        // The scene is never shown: the clearing belongs to its creation, not to its first frame.
        GameTransitionScene::create(SCENE_HOME, MODE_ARENA_ELIMINATION);
        EXPECT_TRUE(UserManager::getInstance()->getUsers().empty());
        EXPECT_EQ(UserManager::getInstance()->getBattleScene(), nullptr);
        EXPECT_EQ(audio->calls.front(), "stopMusic");
    }
}

TEST_F(GameTransitionSceneTest, AfterTwoSecondsTheHomeSceneReplacesItAndTheAdIsHidden) {
    open(SCENE_HOME, MODE_ARENA_ELIMINATION);
    // 1.9 s and then 0.15 s more make 2.05 s, which puts the change between the two checks.
    run(1.9f);
    EXPECT_NE(shownSceneAs<GameTransitionScene>(), nullptr);
    // Drops the calls made on opening, so that only those of the handover are compared.
    host->calls.clear();
    run(0.15f);
    // During a fade the running scene would be the TransitionFade, so this direct cast succeeds
    // only if there is none.
    EXPECT_NE(dynamic_cast<HomeScene*>(director()->getRunningScene()), nullptr)
        << "home comes in without a fade";
    EXPECT_EQ(host->methods(), std::vector<std::string>{"HideNativeAd"});
}

TEST_F(GameTransitionSceneTest, EnteringFadesTheRunningSceneIntoAFreshLoadingScene) {
    GameTransitionScene::enter(SCENE_BATTLE, MODE_ARENA_TIMED);
    step(1);
    // While the fade lasts, it is the running scene itself and holds the new loading scene as its
    // incoming one.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.15f);
    auto* loading = dynamic_cast<GameTransitionScene*>(fade->getInScene());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_BATTLE);
    EXPECT_EQ(loading->getGameMode(), MODE_ARENA_TIMED);
}

TEST_F(GameTransitionSceneTest, AnArenaBattleOfTheRequestedModeReplacesIt) {
    // These modes are not the first load, so the test brings in the data tables itself before a
    // battle is built.
    DataManager::getInstance()->init();
    for (EGameMode mode : {MODE_ARENA_TIMED, MODE_ARENA_ELIMINATION}) {
        open(SCENE_BATTLE, mode);
        run(2.05f);
        auto* battle = dynamic_cast<BattleScene*>(director()->getRunningScene());
        ASSERT_NE(battle, nullptr);
        EXPECT_EQ(battle->getGameMode(), mode);
        // The next round replaces this battle with another loading scene, so each battle is closed
        // within its own round.
        battle->onSceneClose(false);
    }
}

TEST_F(GameTransitionSceneTest, TheStageSelectionComesInThroughAFadeAsTheOnlyChildOfItsScene) {
    open(SCENE_LEVEL_SELECT, MODE_LEVEL);
    // The fade starts at 2 s and lasts 0.15 s, so at 2.05 s it is still running. A run beyond 2.15
    // s would find it finished, and the cast below would give null.
    run(2.05f);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.15f);
    // Has to stop the test on failure, because at(0) below needs a child to be there.
    ASSERT_EQ(fade->getInScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LevelSelectLayer*>(fade->getInScene()->getChildren().at(0)), nullptr);
}

}  // namespace

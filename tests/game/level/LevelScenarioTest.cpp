#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "arena/ResultLayer.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/event/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameTransitionScene.h"
#include "game/SceneTest.h"
#include "level/LevelLayer.h"
#include "level/LevelPilot.h"
#include "level/LevelResultPanel.h"
#include "level/LevelScene.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "menus/PopPauseLayer.h"
#include "menus/RoleSkinLayer.h"
#include "utils/AnimationUtil.h"

namespace {

// A player's afternoon, played through the game's own scenes over its maps and tables, the bot
// pilot in the player's seat during the stages: the stage selection, a stage won, on to the
// next, paused and left, an award stage for coins, then the shops, and a restart of the store.
class LevelScenarioTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        DataManager::getInstance()->init();
        AnimationUtil::initAnimation();
        // Stages 1 to 4 cleared before, and a little money put by.
        for (int stage = 1; stage <= 4; ++stage) {
            settings.store()->setIntegerForKey("tank_db_star_lv" + std::to_string(stage), 1);
        }
        UserData::getInstance()->init();
        UserData::getInstance()->setCoin(300);
        UserData::getInstance()->saveCoin();
    }

    template <class T>
    T* shownMenu() {
        engine::Scene* shown = shownScene();
        return shown != nullptr && shown->getChildrenCount() == 1
                   ? dynamic_cast<T*>(shown->getChildren().at(0))
                   : nullptr;
    }
    // Frames until `done` holds, for at most `seconds`; the pilot plays meanwhile when given.
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) {
                return true;
            }
            if (pilot != nullptr) {
                pilot->drive(kFrame);
            }
            step(1);
        }
        return done();
    }
    // Through the loading scene into the stage; the pilot takes the player's seat.
    LevelScene* arriveAtStage(int stage) {
        auto arrived = [stage] {
            auto* level = shownSceneAs<LevelScene>();
            return level != nullptr && level->getLevel() == stage;
        };
        if (!runUntil(arrived, 3.0f)) {
            ADD_FAILURE() << "stage " << stage << " never came";
            return nullptr;
        }
        LevelScene* level = shownSceneAs<LevelScene>();
        run(0.2f);
        pilot = std::make_unique<LevelPilot>(static_cast<LevelLayer*>(level->getBattleLayer()));
        return level;
    }
    // The stage played to its end and the result screen up, its buttons in.
    ResultLayer* playToResult(LevelScene* level) {
        if (level == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(
            runUntil([&] { return dynamic_cast<ResultLayer*>(level->getPopLayer()); }, 240.0f));
        pilot.reset();
        run(0.6f);
        return dynamic_cast<ResultLayer*>(level->getPopLayer());
    }
    void tapStage(LevelSelectLayer* select, int stage) {
        select->getScrollView()->setInnerContainerPosition(
            engine::Vec2(0, LevelSelectLayer::scrollOffsetFor(
                                stage, select->getScrollView()->getInnerContainerSize().height,
                                select->getScrollView()->getContentSize().height)));
        tap(select->getScrollView()
                ->getInnerContainer()
                ->getChildren()
                .at(stage - 1)
                ->getChildByTag(stage));
    }
    static engine::Node* findTagged(engine::Node* root, int tag) {
        engine::Node* found = nullptr;
        root->visitInDrawOrder([&](engine::Node* node) {
            if (found == nullptr && node->getTag() == tag &&
                dynamic_cast<engine::ui::Button*>(node) != nullptr) {
                found = node;
            }
        });
        return found;
    }
    HomeScene* backHome() {
        EXPECT_TRUE(runUntil([] { return shownSceneAs<HomeScene>() != nullptr; }, 3.0f));
        run(0.2f);
        return shownSceneAs<HomeScene>();
    }

    std::unique_ptr<LevelPilot> pilot;
};

TEST_F(LevelScenarioTest, FromHomeThroughTwoStagesAndTheShopsToARestart) {
    HomeScene* home = HomeScene::create();
    director()->replaceScene(home);
    step(1);

    // Home → the stage selection → stage 1, won by the bot.
    tap(home->getMenuNode()->getChildByTag(HomeScene::TAG_LEVEL_MODE));
    ASSERT_TRUE(runUntil([&] { return shownMenu<LevelSelectLayer>() != nullptr; }, 1.0f));
    run(0.3f);
    tapStage(shownMenu<LevelSelectLayer>(), 1);
    ResultLayer* result = playToResult(arriveAtStage(1));
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(UserData::getInstance()->getBattleResult().levelPassed);
    EXPECT_GE(UserData::getInstance()->getLevelStar(1), 1);

    // The result → the next stage → paused on leaving the foreground → home.
    tap(result->getContentNode()->getChildByTag(LevelResultPanel::TAG_NEXT));
    LevelScene* second = arriveAtStage(2);
    ASSERT_NE(second, nullptr);
    pilot.reset();
    engine::NotificationCenter::getInstance()->postNotification(LevelScene::kDidEnterBackground);
    ASSERT_EQ(second->getCurPopDialogType(), POP_PAUSE);
    tap(findTagged(second->getPopLayer(), PopPauseLayer::TAG_LEAVE));
    home = backHome();
    ASSERT_NE(home, nullptr);

    // An award stage for coins, then back to the stage selection and home.
    tap(home->getMenuNode()->getChildByTag(HomeScene::TAG_LEVEL_MODE));
    ASSERT_TRUE(runUntil([&] { return shownMenu<LevelSelectLayer>() != nullptr; }, 1.0f));
    run(0.3f);
    tapStage(shownMenu<LevelSelectLayer>(), 5);
    result = playToResult(arriveAtStage(5));
    ASSERT_NE(result, nullptr);
    const int earned = UserData::getInstance()->getBattleResult().coins;
    EXPECT_GE(earned, 10) << "the award stage's crates";
    EXPECT_EQ(UserData::getInstance()->getCoin(), 300 + earned);
    tap(result->getContentNode()->getChildByTag(LevelResultPanel::TAG_HOME));
    ASSERT_TRUE(runUntil([&] { return shownMenu<LevelSelectLayer>() != nullptr; }, 3.0f));
    run(0.3f);
    pressKey(engine::KeyCode::BACK);
    home = backHome();
    ASSERT_NE(home, nullptr);

    // The shops: an explosive round and the first skin for sale, paid with what was earned.
    tap(home->getMenuNode()->getChildByTag(HomeScene::TAG_BULLET_SHOP));
    ASSERT_TRUE(runUntil([&] { return shownMenu<BulletShopLayer>() != nullptr; }, 1.0f));
    run(0.3f);
    BulletShopLayer* bullets = shownMenu<BulletShopLayer>();
    tap(bullets->getListView()->getItem(0)->getChildByName("item_button"));
    EXPECT_EQ(UserData::getInstance()->getBulletCount(BULLET_BOOM), 1);
    tap(bullets->getBackButton());
    home = backHome();
    tap(home->getMenuNode()->getChildByTag(HomeScene::TAG_SKIN_SHOP));
    ASSERT_TRUE(runUntil([&] { return shownMenu<RoleSkinLayer>() != nullptr; }, 1.0f));
    run(0.3f);
    RoleSkinLayer* skins = shownMenu<RoleSkinLayer>();
    tap(skins->getListView()->getItem(1)->getChildByName("item_button"));
    const int left = 300 + earned - 10 - 300;
    EXPECT_EQ(UserData::getInstance()->getCoin(), left);

    // A new run of the game finds it all kept.
    settings.reopen();
    UserData* restarted = UserData::getInstance();
    restarted->init();
    EXPECT_EQ(restarted->getCoin(), left);
    EXPECT_EQ(restarted->getBulletCount(BULLET_BOOM), 1);
    EXPECT_EQ(restarted->getCurSkin(), 1);
    EXPECT_EQ(restarted->getOwnedSkin(1), 1);
    EXPECT_GE(restarted->getLevelStar(5), 1);
    EXPECT_GE(restarted->getUnlockLevel(), 6);
}

}  // namespace

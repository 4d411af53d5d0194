#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "flow/GameTransitionScene.h"
#include "game_render/ScreenTest.h"
#include "level/LevelScene.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "utils/MutedMark.h"

using namespace engine;

namespace {

class MutedMarkDrawTest : public ScreenTest {
protected:
    void TearDown() override {
        UserData::getInstance()->setSoundStatus(true);
        ScreenTest::TearDown();
    }

    // The design point of the mark's middle, and one on its disc between the middle and its
    // top: it stands 20 in from the visible area's bottom-right corner and is 84 across.
    static Vec2 markPoint(float up) {
        Director* director = Director::getInstance();
        Vec2 corner = director->getVisibleOrigin() + Vec2(director->getVisibleSize().width, 0);
        return corner + Vec2(-20 - 42, 20 + 42 + up);
    }
};

TEST_P(MutedMarkDrawTest, ShowsInTheCornerOfEverySceneOnlyWhileTheSoundIsOff) {
    MutedMark* mark = MutedMark::create();
    ASSERT_NE(mark, nullptr);
    Director::getInstance()->setNotificationNode(mark);
    // Over a battle the HUD, drawn last, lies on the shared page the mark is on too.
    const struct {
        const char* name;
        std::function<Scene*()> make;
        bool hudLast;
    } scenes[] = {
        {"loading", [] { return GameTransitionScene::create(SCENE_HOME, MODE_ARENA_TIMED); },
         false},
        {"home", [] { return HomeScene::create(); }, false},
        {"bullet shop",
         [] {
             Scene* scene = Scene::create();
             scene->addChild(BulletShopLayer::create());
             return scene;
         },
         false},
        {"arena", [] { return BattleScene::create(MODE_ARENA_TIMED); }, true},
        {"stage",
         [] {
             UserData::getInstance()->setCurLevel(1);
             return LevelScene::create(1);
         },
         true},
    };
    std::vector<uint32_t> marks[2];
    for (const auto& c : scenes) {
        SCOPED_TRACE(c.name);
        if (auto* battle = dynamic_cast<BattleScene*>(Director::getInstance()->getRunningScene())) {
            battle->onSceneClose(false);
        }
        UserManager::getInstance()->closeGame();
        UserData::getInstance()->setSoundStatus(true);
        Image on = show(c.make(), 0.5f);
        const unsigned callsOn = Director::getInstance()->getRenderer()->getDrawCalls();
        UserData::getInstance()->setSoundStatus(false);
        Image off = advance(0.0f);
        if (c.hudLast) {
            // It joins the HUD's batch rather than drawing in a call of its own.
            EXPECT_EQ(Director::getInstance()->getRenderer()->getDrawCalls(), callsOn);
        }
        save(off, std::string("muted_") + c.name);
        UserData::getInstance()->setSoundStatus(true);
        Image onAgain = advance(0.0f);
        for (float up : {0.0f, 30.0f}) {
            const uint32_t shown = at(off, markPoint(up));
            EXPECT_NE(shown, at(on, markPoint(up))) << hex(shown);
            EXPECT_NE(shown, at(onAgain, markPoint(up))) << hex(shown);
            // Drawn over the scene, it looks the same over every one.
            marks[up > 0].push_back(shown);
            EXPECT_EQ(shown, marks[up > 0].front()) << hex(shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Aspects, MutedMarkDrawTest,
                         ::testing::Values(Aspect{"4x3", 1024, 768}, Aspect{"16x9", 1280, 720}),
                         [](const ::testing::TestParamInfo<Aspect>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

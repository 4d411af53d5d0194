#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "arena/RankNode.h"
#include "arena/UserManager.h"
#include "data/Util.h"
#include "engine/2d/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/FakeBattleScene.h"
#include "game_render/GameRenderTest.h"
#include "utils/InfoBarNode.h"
#include "utils/KillTipBarNode.h"
#include "utils/SpriteWithHue.h"
#include "world/MovingObject.h"

using namespace engine;

namespace {

// The design area is twice the window each way, as the game's is larger than any window.
constexpr float kScale = 0.5f;

class Body : public MovingObject {
public:
    static Body* create() { return autoreleased(new Body(), true); }
};

int channelSum(uint32_t pixel) {
    return static_cast<int>((pixel >> 24) & 0xff) + static_cast<int>((pixel >> 16) & 0xff) +
           static_cast<int>((pixel >> 8) & 0xff);
}

class BattleWidgetsDrawTest : public GameRenderTest {
protected:
    void SetUp() override {
        GameRenderTest::SetUp();
        Director::getInstance()->setDesignResolutionSize(
            kWindowWidth / kScale, kWindowHeight / kScale, ResolutionPolicy::NO_BORDER);
    }

    // The window pixel showing design point (x, y).
    static uint32_t at(const Image& frame, float x, float y) {
        return pixelAt(frame, static_cast<int>(x * kScale), static_cast<int>(y * kScale));
    }

    // A tank body with its bar above it, as the battle layer sets them out.
    InfoBarNode* addTank(Scene* scene, const Vec2& at, const std::string& name, float hue,
                         int life) {
        SpriteWithHue* body = SpriteWithHue::createWithSpriteFrameName("tank_skin_1_3_1.png");
        EXPECT_NE(body, nullptr);
        InfoBarNode* bar = InfoBarNode::create(name, 40);
        EXPECT_NE(bar, nullptr);
        if (body == nullptr || bar == nullptr) {
            return nullptr;
        }
        body->setHue(hue);
        body->setPosition(at);
        scene->addChild(body);
        bar->setPosition(at);
        bar->setLife(life);
        scene->addChild(bar);
        return bar;
    }

    Vector<Body*> tanks;
};

}  // namespace

TEST_F(BattleWidgetsDrawTest, NameBarsKillBannerAndRankingPanel) {
    FakeBattleScene battle(MODE_ARENA_TIMED);
    const char* names[] = {"IronFox", "You", "Kestrel", "Juno"};
    std::vector<User*> users;
    for (int i = 0; i < 4; ++i) {
        Body* tank = Body::create();
        tanks.pushBack(tank);
        User* user = UserManager::getInstance()->createUser(tank, false);
        ASSERT_NE(user, nullptr);
        user->setName(names[i]);
        user->setKills(6 - i);
        user->setDeaths(i);
        users.push_back(user);
    }

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(60, 110, 60, 255)));
    InfoBarNode* player = addTank(scene, Vec2(200, 300), "You", 0, 40);
    InfoBarNode* hurt = addTank(scene, Vec2(480, 300), "Kestrel", 3, 12);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(hurt, nullptr);
    player->setCampColor(Color3B::white());
    // The player's tank in a stage: a marker instead of the bar.
    InfoBarNode* stagePlayer = addTank(scene, Vec2(1000, 200), "You", 0, 40);
    ASSERT_NE(stagePlayer, nullptr);
    stagePlayer->setCampColor(Color3B::white());
    stagePlayer->initLevelMode(true);

    Sprite* wreck = Sprite::createWithSpriteFrameName("tank_skin_1_3_1.png");
    ASSERT_NE(wreck, nullptr);
    Util::graySprite(wreck)->setPosition(700, 300);
    scene->addChild(wreck);

    KillTipBarNode* banner = KillTipBarNode::create();
    ASSERT_NE(banner, nullptr);
    banner->setPosition(440, 780);
    // The widest of the shipped names.
    banner->showInfo(KillTipInfo{"ThunderOtter", "ThunderViper", 3});
    scene->addChild(banner);

    RankNode* panel = RankNode::create();
    ASSERT_NE(panel, nullptr);
    panel->setAnchorPoint(Vec2(1, 1));
    panel->setPosition(1270, 950);
    panel->updateUI(users[1]->getUID());
    scene->addChild(panel);

    Image frame = drawFrame(scene);
    EXPECT_TRUE(savePicture(frame, "battle_widgets"));

    // The hurt tank's fill reaches 30 of its 100 pixels: filled at 15, only the pad at 60.
    // The fill starts 50 left of the bar's centre, 60 + 3 + 8 above it.
    const float fillLeft = 480 - 50, fillMiddle = 300 + 60 - 11 + 3 + 8;
    EXPECT_NE(at(frame, fillLeft + 15, fillMiddle), at(frame, fillLeft + 60, fillMiddle));
    // The full bar has fill where the hurt one has only pad.
    EXPECT_NE(at(frame, 200 - 50 + 60, fillMiddle), at(frame, fillLeft + 60, fillMiddle));

    // The player's row (the second) is highlighted; the third is not. Rows sit 20 in from
    // the panel's left, 90 + 45 i below its top.
    const float panelLeft = 1270 - 420, panelTop = 950;
    const float emptyX = panelLeft + 20 + 250;  // between the name and the score
    uint32_t highlighted = at(frame, emptyX, panelTop - 90 - 45);
    uint32_t plain = at(frame, emptyX, panelTop - 90 - 90);
    EXPECT_GT(std::abs(channelSum(highlighted) - channelSum(plain)), 30)
        << hex(highlighted) << " " << hex(plain);

    // The banner covers the backdrop at its middle.
    EXPECT_NE(at(frame, 440, 740), at(frame, 440, 600));
    // Nothing of the names shows beyond the pad's ends, 400 either side of its centre (the
    // ranking panel begins 10 past the right end).
    const uint32_t backdrop = at(frame, 440, 600);
    for (float x : {440.0f - 430, 440.0f - 410, 440.0f + 405}) {
        for (float y = 760; y <= 800; y += 4) {
            EXPECT_EQ(at(frame, x, y), backdrop) << x << ", " << y;
        }
    }
}

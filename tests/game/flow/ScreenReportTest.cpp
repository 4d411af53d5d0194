/*
 * Checks the report that tells an outside page what is on the screen: the scene, the panel on top,
 * the saves, the tank and the places a finger can press. The tests open real scenes, take targets
 * from the running scene and press where the report puts them, so a wrong rectangle shows up as a
 * button that does nothing. Targets are in window pixels while touches are sent in design
 * coordinates, and pressTarget converts between the two. The JSON form is parsed afresh for each
 * question.
 */
#include "flow/ScreenReport.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "arena/ResultLayer.h"
#include "data/UserData.h"
#include "engine/base/Retained.h"
#include "flow/GameTransitionScene.h"
#include "game/BattleSceneTest.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "menus/RoleSkinLayer.h"

using engine::Vec2;
using Target = ScreenReport::Target;

namespace {

// A phone held sideways, at three window pixels to the point.
constexpr float kPhoneWidth = 2532;
constexpr float kPhoneHeight = 1170;

class ScreenReportTest : public BattleSceneTest {
protected:
    // The frame size comes first so that the scene is laid out for the phone's window. The step at
    // the end makes the scene the running one, which is where targetsOf looks.
    HomeScene* openHome() {
        director()->setFrameSize(kPhoneWidth, kPhoneHeight);
        UserData::getInstance()->init();
        HomeScene* home = HomeScene::create();
        director()->replaceScene(home);
        step(1);
        return home;
    }

    // Narrows the running scene's targets to those of one owner, such as "HomeScene" or
    // "ResultLayer", and keeps their order. Without this, a tag used by both a panel and the scene
    // under it could match the wrong button.
    static std::vector<Target> targetsOf(const std::string& owner) {
        std::vector<Target> found = ScreenReport::targets(director()->getRunningScene());
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [&owner](const Target& t) { return t.owner != owner; }),
                    found.end());
        return found;
    }

    // The first target of that kind, tag and picture (any picture when none is given).
    static std::optional<Target> find(const std::vector<Target>& targets, const std::string& kind,
                                      int tag, const std::string& picture = "") {
        auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) {
            return t.kind == kind && t.tag == tag && (picture.empty() || t.picture == picture);
        });
        // Returns a copy, so callers may pass the temporary list from targetsOf and keep the
        // target after the list is gone.
        return it != targets.end() ? std::optional<Target>(*it) : std::nullopt;
    }

    // A finger on the middle of the target, where the window puts it.
    static void pressTarget(const Target& target) {
        press(director()->getDesignResolution().windowToDesign(
            Vec2(target.window.getMidX(), target.window.getMidY())));
    }

    // Taps the node itself instead of a reported target, so the board can be opened without
    // relying on the rectangles under test.
    static void openBoard(HomeScene* home) {
        tap(home->getMenuNode()->getChildByTag(HomeScene::TAG_RANK));
    }

    static rapidjson::Document report() {
        rapidjson::Document json;
        // Parse copies the strings into the document, so the temporary JSON text may go away after
        // this line.
        json.Parse(ScreenReport::toJson().c_str());
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return a document.
        EXPECT_FALSE(json.HasParseError());
        return json;
    }
};

TEST_F(ScreenReportTest, AFingerWhereTheReportPutsAHomeButtonPressesIt) {
    openHome();
    std::vector<Target> home = targetsOf("HomeScene");
    for (int tag : {HomeScene::TAG_LEVEL_MODE, HomeScene::TAG_ARENA, HomeScene::TAG_RENAME,
                    HomeScene::TAG_RANK, HomeScene::TAG_SKIN_SHOP, HomeScene::TAG_BULLET_SHOP}) {
        EXPECT_TRUE(find(home, "button", tag)) << tag;
    }
    // The board's buttons wait hidden until the board opens.
    EXPECT_FALSE(find(home, "button", HomeScene::TAG_BOARD_BACK));
    EXPECT_TRUE(std::any_of(home.begin(), home.end(),
                            [](const Target& target) { return target.kind == "field"; }));
    for (const Target& target : home) {
        // One pixel of slack on the left and bottom edges allows for rounding in the conversion to
        // window pixels.
        EXPECT_GE(target.window.getMinX(), -1.0f);
        EXPECT_LE(target.window.getMaxY(), kPhoneHeight + 1.0f);
        EXPECT_GT(target.window.size.width, 0.0f);
    }

    std::optional<Target> arena = find(home, "button", HomeScene::TAG_ARENA);
    // Reading an empty optional is undefined, so the test has to stop here if the button is not
    // reported.
    ASSERT_TRUE(arena);
    EXPECT_EQ(arena->picture, "ui_btn_vs.png");
    pressTarget(*arena);
    step(1);
    auto* loading = shownSceneAs<GameTransitionScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getGameMode(), MODE_ARENA_TIMED);
    EXPECT_EQ(ScreenReport::sceneName(loading), "loading");
}

TEST_F(ScreenReportTest, NamesTheSceneAndThePanelOnTop) {
    // An empty layer means that no panel is open; the JSON report has null in that place.
    struct Case {
        const char* name;
        std::function<void(HomeScene*)> open;
        const char* scene;
        const char* layer;
    };
    // The board is part of the home scene, so opening it changes only the layer. The shops and the
    // stages come up through MenuLayer::open, and with them the scene reads "menu".
    const Case cases[] = {
        {"nothing open", [](HomeScene*) {}, "home", ""},
        {"the board", [](HomeScene* home) { openBoard(home); }, "home", "board"},
        {"the bullet shop", [](HomeScene*) { MenuLayer::open(BulletShopLayer::create()); }, "menu",
         "bulletShop"},
        {"the skin shop", [](HomeScene*) { MenuLayer::open(RoleSkinLayer::create()); }, "menu",
         "skinShop"},
        {"the stages", [](HomeScene*) { MenuLayer::open(LevelSelectLayer::create()); }, "menu",
         "stages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from a new home scene, so a panel opened by the row before cannot be
        // reported again.
        c.open(openHome());
        // Gives the panel time to finish coming in before the running scene is read.
        run(1.0f);
        EXPECT_EQ(ScreenReport::sceneName(director()->getRunningScene()), c.scene);
        EXPECT_EQ(ScreenReport::layerName(director()->getRunningScene()), c.layer);
    }
}

TEST_F(ScreenReportTest, ShopButtonsAreToldApartByPictureAndLockedStagesAreLeftOut) {
    openHome();
    MenuLayer::open(BulletShopLayer::create());
    run(1.0f);
    std::vector<std::string> pictures;
    for (const Target& target : targetsOf("BulletShopLayer")) {
        // These shop buttons all carry tag 0, which leaves the picture as the only way to tell
        // them apart.
        if (target.tag == 0) {
            pictures.push_back(target.picture);
        }
    }
    auto count = [&pictures](const char* picture) {
        return std::count(pictures.begin(), pictures.end(), picture);
    };
    EXPECT_EQ(count("ui_btn_add.png"), 1);
    EXPECT_EQ(count("ui_btn_subtract.png"), 1);
    // With no coins the buy button is greyed, so nothing can buy.
    EXPECT_EQ(count("ui_btn_buy.png"), 0);
    UserData::getInstance()->setCoin(100);
    // Opens a new shop after the coins are set, so the buy button is built with the new balance
    // and the check does not depend on an open shop refreshing itself.
    MenuLayer::open(BulletShopLayer::create());
    run(1.0f);
    EXPECT_TRUE(find(targetsOf("BulletShopLayer"), "button", 0, "ui_btn_buy.png"));

    openHome();
    MenuLayer::open(LevelSelectLayer::create());
    run(1.0f);
    std::vector<int> stages;
    for (const Target& target : targetsOf("LevelSelectLayer")) {
        // Stage buttons carry their stage number as tag, from 1 up; lower tags belong to other
        // buttons of the layer.
        if (target.tag >= 1) {
            stages.push_back(target.tag);
        }
    }
    // Only stage 1 is open with this save, so a 2 in the list would mean that a locked stage is
    // offered as pressable.
    EXPECT_EQ(stages, std::vector<int>{1});
}

TEST_F(ScreenReportTest, ABattleReportsItsStickButtonsTankShotsAndDialogs) {
    director()->setFrameSize(kPhoneWidth, kPhoneHeight);
    BattleScene* battle = openBattle();
    std::vector<Target> hud = targetsOf("BattleScene");
    auto stick = std::find_if(hud.begin(), hud.end(),
                              [](const Target& target) { return target.kind == "stick"; });
    // The iterator points into hud, so that list has to stay unchanged while stick is in use.
    ASSERT_NE(stick, hud.end());
    EXPECT_TRUE(find(hud, "fire", BattleScene::kFireTag));
    EXPECT_TRUE(find(hud, "dash", BattleScene::kDashTag));
    // The stick sits in the bottom-left corner of the window.
    EXPECT_LT(stick->window.getMidX(), kPhoneWidth / 2);
    // Window y grows downwards, so the bottom half lies above 585, half of 1170.
    EXPECT_GT(stick->window.getMidY(), kPhoneHeight / 2);

    std::optional<Target> fire = find(hud, "fire", BattleScene::kFireTag);
    ASSERT_TRUE(fire);
    // The finger stays down across frames, and every frame drains the pool.
    engine::Retained<engine::Touch> finger(
        engine::Touch::create(1, director()->getDesignResolution().windowToDesign(
                                     Vec2(fire->window.getMidX(), fire->window.getMidY()))));
    send(engine::EventTouch::Phase::BEGAN, finger.get());
    // The finger is held for two seconds so that some shots are still in flight when the report is
    // taken right after the release.
    play(2.0f);
    send(engine::EventTouch::Phase::ENDED, finger.get());

    // One report serves all the checks below, and no frame runs before the tank is read, so its
    // position must match the reported one.
    rapidjson::Document json = report();
    EXPECT_STREQ(json["scene"].GetString(), "arena");
    EXPECT_TRUE(json["layer"].IsNull());
    EXPECT_GT(json["shots"].GetInt(), 0);
    const Tank* tank = playerTank(battle);
    ASSERT_NE(tank, nullptr);
    EXPECT_FLOAT_EQ(json["tank"]["x"].GetFloat(), tank->getPosition().x);
    EXPECT_FLOAT_EQ(json["tank"]["y"].GetFloat(), tank->getPosition().y);
    EXPECT_TRUE(json["targets"].IsArray());

    pressKey(engine::KeyCode::BACK);
    // The dialog opened by the key is looked for only after a frame has passed.
    step(1);
    EXPECT_STREQ(report()["layer"].GetString(), "leave");
    // Tag 1 is the dialog's button that closes it; once it is pressed the layer reads null again.
    std::optional<Target> close = find(targetsOf("PopBackHomeLayer"), "button", 1);
    ASSERT_TRUE(close);
    pressTarget(*close);
    step(1);
    EXPECT_TRUE(report()["layer"].IsNull());
}

TEST_F(ScreenReportTest, TheSavesAreReportedAsTheStoreHasThem) {
    UserData* save = UserData::getInstance();
    openHome();
    // Set only after openHome, because that calls init on the same shared UserData.
    save->setUserName("Tanker");
    save->setCoin(42);
    save->setOwnedSkin(3, 1);
    rapidjson::Document json = report();
    EXPECT_STREQ(json["name"].GetString(), "Tanker");
    EXPECT_EQ(json["coins"].GetInt(), 42);
    ASSERT_EQ(json["ammo"].Size(), 3u);
    std::vector<int> skins;
    for (const auto& skin : json["skins"].GetArray()) {
        skins.push_back(skin.GetInt());
    }
    // Checks only that skin 3 is among those listed, since the save may own others as well.
    EXPECT_NE(std::find(skins.begin(), skins.end(), 3), skins.end());
    // Outside a battle the tank is null, but the shots remain a number, so a reader can use the
    // count without testing for null.
    EXPECT_TRUE(json["tank"].IsNull());
    EXPECT_EQ(json["shots"].GetInt(), 0);
}

// A page asks between frames too, while the battle fades out after its participants are gone.
TEST_F(ScreenReportTest, CanBeAskedAtAnyMomentFromTheResultBackToTheHomeScene) {
    director()->setFrameSize(kPhoneWidth, kPhoneHeight);
    openBattle();
    // Moving the fixture's clock far ahead brings the battle to its end, and the seconds played
    // next let the result panel appear.
    now += 400000.0;
    play(3.0f);
    ASSERT_STREQ(report()["layer"].GetString(), "result");
    std::optional<Target> back = find(targetsOf("ResultLayer"), "button", ResultLayer::TAG_BACK);
    ASSERT_TRUE(back);
    pressTarget(*back);
    for (int frame = 0; frame < 300; ++frame) {
        // The result is dropped on purpose: report() itself fails the test if the JSON does not
        // parse. Asking before each step covers the moments between frames, from the fading battle
        // through the loading scene to home.
        report();
        step(1);
    }
    // The 300 frames have to outlast the fades and the two-second loading scene; at 60 frames a
    // second they make five seconds.
    EXPECT_STREQ(report()["scene"].GetString(), "home");
}
}  // namespace

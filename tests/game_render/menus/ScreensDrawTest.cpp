/*
 * Draws the loading screen, the home screen, the ranking board and the battle dialogs in four
 * window shapes, saves the pictures and checks where the pieces lie. Screens are reached much as a
 * player would reach them: through the home menu's callback, the back key or the loss of the
 * player's tank. Each step is followed by advancing time, which lets the screen appear and yields
 * the picture to save. Battles begin through one helper that first clears away the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppConfig.h"
#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/User.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/event/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/EditBox.h"
#include "flow/GameTransitionScene.h"
#include "game_render/ScreenTest.h"
#include "menus/HomeScene.h"
#include "menus/PopBackHomeLayer.h"
#include "menus/PopRateLayer.h"
#include "menus/PopReliveLayer.h"
#include "world/Tank.h"

using namespace engine;

namespace {

class ScreensDrawTest : public ScreenTest {
protected:
    // A fresh battle, the previous one closed and its participants gone as on the way out.
    BattleScene* startBattle(EGameMode mode) {
        // The running scene may be something other than a battle; the cast then gives null and
        // only the users are cleared. Closing comes before the new battle is created, so the two
        // never share participants.
        if (auto* previous =
                dynamic_cast<BattleScene*>(Director::getInstance()->getRunningScene())) {
            previous->onSceneClose(false);
        }
        UserManager::getInstance()->closeGame();
        BattleScene* battle = BattleScene::create(mode);
        show(battle, 0.5f);
        return battle;
    }
    // The dialog that answers the loss is not expected at once, so callers advance time before
    // looking for it.
    static void destroyPlayerTank(BattleScene* battle) {
        BattleLayer* layer = battle->getBattleLayer();
        layer->destroyTank(layer->getPlayerTank());
    }
    // A battle dialog's title and buttons on its pad.
    template <class Dialog>
    void expectDialogInPlace(const char* screen, BattleScene* battle) {
        auto* dialog = find<Dialog>(battle);
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // with its next step. The screen's name in the message tells which dialog was absent.
        ASSERT_NE(dialog, nullptr) << screen;
        expectPiecesInPlace(screen, dialog, dialog->getPad());
    }
    // The title, which no piece check covers, lies wholly on screen and clear of the name.
    static void expectTitleInPlace(const char* screen, HomeScene* home) {
        ASSERT_NE(home->getTitle(), nullptr) << screen;
        const Rect title = screenBox(home->getTitle());
        Director* director = Director::getInstance();
        const Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
        // Touching an edge counts as inside: a title that begins exactly at the visible left still
        // passes.
        EXPECT_TRUE(title.getMinX() >= visible.getMinX() && title.getMaxX() <= visible.getMaxX() &&
                    title.getMinY() >= visible.getMinY() && title.getMaxY() <= visible.getMaxY())
            << screen << ": the title sticks out";
        EXPECT_FALSE(overlap(title, screenBox(home->getNameField())))
            << screen << ": the title lies over the name";
    }
    static void pressBack() {
        // Sends a whole keystroke, the press and then the release, so a listener for either one is
        // reached.
        for (bool pressed : {true, false}) {
            EventKeyboard key(KeyCode::BACK, pressed);
            Director::getInstance()->getEventDispatcher()->dispatchEvent(&key);
        }
    }
};

TEST_P(ScreensDrawTest, LoadingHomeAndRankingBoard) {
    GameTransitionScene* loading = GameTransitionScene::create(SCENE_HOME, MODE_ARENA_TIMED);
    save(show(loading, 0.7f), "loading");
    expectPiecesInPlace("loading", loading);
    // The name is saved before init() is called below, so that loading the user data again does
    // not lose it.
    UserData::getInstance()->setUserName("Kestrel");
    UserData::getInstance()->saveUserData();
    // Six numbers, each closed by an ampersand, go straight into the store. init() must follow,
    // and the home scene comes after both.
    settings.store()->setStringForKey("tank_db_total_time_", "128&40&3&57&112&64&");
    UserData::getInstance()->init();
    HomeScene* home = HomeScene::create();
    save(show(home, 0.3f), "home");
    expectPiecesInPlace("home", home);
    expectTitleInPlace("home", home);
    // The callback receives the real menu button, found by its tag, just as if that button had
    // been clicked.
    home->onButtonClickCallback(home->getMenuNode()->getChildByTag(HomeScene::TAG_RANK));
    save(advance(0.3f), "ranking_board");
    Node* board = home->getBoardNode();
    expectPiecesInPlace("ranking board", board);
    // The table is the board's first child. It is passed both as the node to check and in the
    // place where dialogs pass their pad, so its pieces are measured against the table itself.
    expectPiecesInPlace("ranking board's table", board->getChildren().at(0),
                        board->getChildren().at(0));
}

// Saves that could not be read bring a notice near the bottom edge, which the menu must clear.
TEST_P(ScreensDrawTest, HomeWithANotice) {
    const std::filesystem::path file = settings.store()->getPath();
    settings.reopen();
    // Truncating drops the database's former content, leaving only these bytes. The stream is a
    // temporary, so it is closed and written out at the end of this statement, before the home
    // scene is created.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database, only some bytes";
    HomeScene* home = HomeScene::create();
    save(show(home, 0.3f), "home_notice");
    expectPiecesInPlace("home with a notice", home);
    expectTitleInPlace("home with a notice", home);
    home->onButtonClickCallback(home->getMenuNode()->getChildByTag(HomeScene::TAG_RANK));
    save(advance(0.3f), "ranking_board_notice");
    // Here the whole home scene is checked and not the board alone, so that pieces outside the
    // board count as well.
    expectPiecesInPlace("ranking board with a notice", home);
}

TEST_P(ScreensDrawTest, LeaveAndReviveDialogs) {
    BattleScene* battle = startBattle(MODE_ARENA_TIMED);
    advance(1.0f);
    pressBack();
    save(advance(0.3f), "leave_dialog");
    expectDialogInPlace<PopBackHomeLayer>("leave dialog", battle);
    // The back key brought up the leave dialog, so it is pressed again to dismiss it before the
    // player's tank is destroyed.
    pressBack();
    destroyPlayerTank(battle);
    save(advance(0.5f), "revive_dialog");
    expectDialogInPlace<PopReliveLayer>("revive dialog", battle);
}

TEST_P(ScreensDrawTest, ResultAndRateDialog) {
    BattleScene* battle = startBattle(MODE_ARENA_ELIMINATION);
    User* player = battle->getBattleLayer()->getPlayer();
    // The score is set before the tank is destroyed, so the result has figures to show.
    player->setKills(7);
    player->setDeaths(1);
    destroyPlayerTank(battle);
    save(advance(1.5f), "result");
    expectResultInPlace("result", battle);

    // The first result was the first of the run; the tenth brings the offer.
    for (int battles = 2; battles < 10; ++battles) {
        AppConfig::getInstance()->addGameOverCount();
    }
    battle = startBattle(MODE_ARENA_TIMED);
    destroyPlayerTank(battle);
    save(advance(1.5f), "rate_dialog");
    auto* rate = find<PopRateLayer>(battle);
    // The dialog is checked for before use, since find() may return null if the count did not
    // bring the offer.
    ASSERT_NE(rate, nullptr);
    expectPiecesInPlace("rate dialog", rate);
}

// Four tests in four shapes make sixteen runs, and the shape's name at the end of each tells them
// apart.
INSTANTIATE_TEST_SUITE_P(Aspects, ScreensDrawTest,
                         ::testing::Values(Aspect{"4x3", 1024, 768}, Aspect{"16x9", 1280, 720},
                                           Aspect{"21x9", 1680, 720}, Aspect{"phone", 844, 390}),
                         [](const ::testing::TestParamInfo<Aspect>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

/*
 * Drives the home scene with taps, typed text and key presses, then checks the save store, the
 * scene shown and the calls recorded by the fake host and audio. A test first puts its data into
 * the store, then calls openHome, because UserData reads the store in init and the scene is built
 * from the result. Buttons are found by tag through the fixture, whichever of the two panels holds
 * them. A change of scene shows after a frame has run, hence the step between a tap and the check
 * of what is shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/ui/EditBox.h"
#include "flow/GameTransitionScene.h"
#include "game/SceneTest.h"
#include "game/menus/NodeBoxes.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "menus/RoleSkinLayer.h"
#include "menus/TipLayer.h"

namespace fs = std::filesystem;

namespace {

class HomeSceneTest : public SceneTest {
protected:
    // The home scene on screen, built over the save store as it stands.
    HomeScene* openHome() {
        // The init has to come before create: it loads what the test has saved, and a scene built
        // earlier would show the values of the previous round.
        UserData::getInstance()->init();
        HomeScene* home = HomeScene::create();
        director()->replaceScene(home);
        step(1);
        return home;
    }
    engine::Node* button(HomeScene* home, int tag) {
        // The menu is searched first and the board second, so one helper serves the tags of both.
        // A tag in neither gives null.
        engine::Node* found = home->getMenuNode()->getChildByTag(tag);
        return found != nullptr ? found : home->getBoardNode()->getChildByTag(tag);
    }
    void storeName(const std::string& name) {
        UserData::getInstance()->setUserName(name);
        // Setting the name changes UserData alone; without the save, the init in openHome would
        // read the old name back.
        UserData::getInstance()->saveUserData();
    }
    std::string storedName() {
        // The fallback tells a key that was never written from a name stored as empty text.
        return settings.store()->getStringForKey("tank_db_username", "<none>");
    }
};

struct NameCase {
    const char* name;
    const char* stored;  // before
    const char* typed;
    const char* expectedStored;
    const char* expectedField;
};

TEST_F(HomeSceneTest, TheRenameButtonStoresTheNameTrimmedAndNeverBlank) {
    // The stored name is the trimmed one, while the field keeps its blanks: "  Bo b " is saved as
    // "Bo b". The limit is eight characters: "Nineteen9" loses its 9, and "Ñandú坦克车" is kept whole
    // although its eight characters take 16 bytes in UTF-8.
    const NameCase cases[] = {
        {"plain", "", "Ann", "Ann", "Ann"},
        {"blanks around are cut but stay in the field", "", "  Bo b ", "Bo b", "  Bo b "},
        {"only blanks bring the stored name back", "Cy", "   ", "Cy", "Cy"},
        {"empty brings the stored name back", "Cy", "", "Cy", "Cy"},
        {"a ninth character is never taken", "", "Nineteen9", "Nineteen", "Nineteen"},
        {"characters count, not bytes", "", "Ñandú坦克车队长官兵", "Ñandú坦克车", "Ñandú坦克车"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store carries over from row to row, so the name before the edit is written anew for
        // each one.
        storeName(c.stored);
        HomeScene* home = openHome();
        engine::ui::EditBox* field = home->getNameField();
        tap(field);
        ASSERT_TRUE(field->isAttached());
        // The field opens with the stored name in it and insertText adds to the text there, so
        // "Cy" has to go before the typed text comes in.
        field->setString("");
        field->insertText(c.typed);
        tap(button(home, HomeScene::TAG_RENAME));
        EXPECT_EQ(storedName(), c.expectedStored);
        EXPECT_EQ(field->getString(), c.expectedField);
    }
}

TEST_F(HomeSceneTest, EnterInTheFieldRunsTheNameCheck) {
    HomeScene* home = openHome();
    tap(home->getNameField());
    // The line break at the end acts as the Enter key: the field lets go of the keyboard and "Dee"
    // is stored without its blanks, with no button tapped.
    home->getNameField()->insertText(" Dee \n");
    EXPECT_FALSE(home->getNameField()->isAttached());
    EXPECT_EQ(storedName(), "Dee");
}

TEST_F(HomeSceneTest, OnAFreshInstallTheFieldShowsItsPlaceholderAndTheArenaStillStarts) {
    HomeScene* home = openHome();
    EXPECT_EQ(home->getNameField()->getString(), "");
    EXPECT_EQ(home->getNameField()->getPlaceHolder(), "<input your name>");
    tap(button(home, HomeScene::TAG_ARENA));
    // Leaving with an empty field must not write an empty name: the key stays absent, as on a
    // first run, and the loading scene for the timed arena still comes.
    EXPECT_EQ(UserData::getInstance()->getUserName(), "");
    EXPECT_FALSE(settings.store()->hasKey("tank_db_username"));
    step(1);
    auto* loading = shownSceneAs<GameTransitionScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_BATTLE);
    EXPECT_EQ(loading->getGameMode(), MODE_ARENA_TIMED);
}

TEST_F(HomeSceneTest, AModeButtonWithABlankFieldKeepsTheStoredNameAndLeaves) {
    storeName("Eve");
    HomeScene* home = openHome();
    // Two blanks count as no name, so the tap on the mode button puts "Eve" back in the field and
    // leaves the store alone, yet the game still starts.
    home->getNameField()->setString("  ");
    tap(button(home, HomeScene::TAG_ARENA));
    EXPECT_EQ(home->getNameField()->getString(), "Eve");
    EXPECT_EQ(storedName(), "Eve");
    step(1);
    EXPECT_NE(shownSceneAs<GameTransitionScene>(), nullptr);
}

TEST_F(HomeSceneTest, TheBoardShowsTheTimedArenaTotalsAndLocksTheNameField) {
    // The two lists differ in their numbers, so a board that read the other key would show 99 or 1
    // and fail.
    settings.store()->setStringForKey("tank_db_total_time_", "12&4&3&20&25&30&");
    settings.store()->setStringForKey("tank_db_total_normal_", "99&99&1&99&99&99&");
    HomeScene* home = openHome();
    // The labels are reached by position and cast without a check, so the count guards the layout
    // that the loop below relies on.
    ASSERT_EQ(home->getBoardNode()->getChildrenCount(), 3u);
    std::vector<std::string> numbers;
    for (engine::Node* child : home->getBoardNode()->getChildren().at(0)->getChildren()) {
        numbers.push_back(static_cast<engine::Label*>(child)->getString());
    }
    // Of the six stored slots the board shows the first, second, fourth and fifth; the 3 and the
    // 30 are left out.
    EXPECT_EQ(numbers, (std::vector<std::string>{"12", "4", "20", "25"}));

    EXPECT_FALSE(home->getBoardNode()->isVisible());
    // The field holds the keyboard when the board opens, so the check below proves that opening
    // the board takes it away.
    tap(home->getNameField());
    tap(button(home, HomeScene::TAG_RANK));
    EXPECT_FALSE(home->getMenuNode()->isVisible());
    EXPECT_TRUE(home->getBoardNode()->isVisible());
    EXPECT_FALSE(home->getNameField()->isAttached());
    tap(home->getNameField());
    EXPECT_FALSE(home->getNameField()->isAttached()) << "the field must not take the keyboard";

    tap(button(home, HomeScene::TAG_BOARD_BACK));
    EXPECT_TRUE(home->getMenuNode()->isVisible());
    EXPECT_FALSE(home->getBoardNode()->isVisible());
    // Going back makes the field usable again but does not hand it the keyboard; that takes a new
    // tap.
    EXPECT_TRUE(home->getNameField()->isEnabled());
    EXPECT_FALSE(home->getNameField()->isAttached());
}

TEST_F(HomeSceneTest, SecondaryButtonsSoundAndCallTheHost) {
    HomeScene* home = openHome();
    for (int tag : {HomeScene::TAG_RATE, HomeScene::TAG_SHARE}) {
        tap(button(home, tag));
    }
    // The second share button sits on the board, which stays hidden until the rank button is
    // tapped.
    tap(button(home, HomeScene::TAG_RANK));
    tap(button(home, HomeScene::TAG_BOARD_SHARE));
    EXPECT_EQ(host->methods(),
              (std::vector<std::string>{"RateHandle", "ShareHandle", "ShareHandle"}));
    EXPECT_EQ(host->calls[1].arguments, (HostArguments{1, 0}));
    int clicks = 0;
    for (const std::string& call : audio->calls) {
        // Finding the text at position 0 is a prefix match, so whatever the recorded call lists
        // after the file name does not matter. The four taps (rate, share, rank, board share) give
        // four clicks.
        clicks += call.rfind("playEffect sounds/sa_button.mp3", 0) == 0;
    }
    EXPECT_EQ(clicks, 4);
    step(1);
    EXPECT_EQ(shownScene(), home);
}

TEST_F(HomeSceneTest, TheShopAndLevelModeButtonsFadeIntoTheirMenus) {
    const struct {
        int tag;
        // Each lambda captures nothing and so converts to a plain function pointer; the
        // dynamic_cast checks the real type of the new scene's single child.
        bool (*isIt)(engine::Node*);
    } menus[] = {
        {HomeScene::TAG_SKIN_SHOP,
         [](engine::Node* n) { return dynamic_cast<RoleSkinLayer*>(n) != nullptr; }},
        {HomeScene::TAG_BULLET_SHOP,
         [](engine::Node* n) { return dynamic_cast<BulletShopLayer*>(n) != nullptr; }},
        {HomeScene::TAG_LEVEL_MODE,
         [](engine::Node* n) { return dynamic_cast<LevelSelectLayer*>(n) != nullptr; }},
    };
    for (const auto& menu : menus) {
        HomeScene* home = openHome();
        tap(button(home, menu.tag));
        step(1);
        engine::Scene* shown = shownScene();
        ASSERT_NE(shown, home) << menu.tag;
        ASSERT_EQ(shown->getChildrenCount(), 1u) << menu.tag;
        EXPECT_TRUE(menu.isIt(shown->getChildren().at(0))) << menu.tag;
        // Lets the fade run on before the next round replaces the scene.
        run(0.2f);
    }
}

TEST_F(HomeSceneTest, TheHomeThemeLoopsAndTheBackKeyOnlyAsksTheHostToQuit) {
    HomeScene* home = openHome();
    EXPECT_NE(std::find(audio->calls.begin(), audio->calls.end(), "playMusic sounds/BG.mp3 loop"),
              audio->calls.end());
    // Calls made while the scene was being opened are dropped, so the list compared below holds
    // just what the key caused.
    host->calls.clear();
    pressKey(engine::KeyCode::BACK);
    step(1);
    EXPECT_EQ(host->methods(), std::vector<std::string>{"OpenQuitAlert"});
    EXPECT_EQ(shownScene(), home);
    EXPECT_TRUE(home->getMenuNode()->isVisible());
}

TEST_F(HomeSceneTest, KeysTypedIntoTheNameFieldAreNotTheGamesControls) {
    HomeScene* home = openHome();
    tap(home->getNameField());
    ASSERT_TRUE(home->getNameField()->isAttached());
    pressKey(static_cast<engine::KeyCode>('M'));
    EXPECT_TRUE(UserData::getInstance()->getSoundStatus()) << "an M typed is no sound switch";
    // The tap on the button ends the typing, so the same key now reaches the game and switches the
    // sound off. The first M left it on because the field had the keyboard.
    tap(button(home, HomeScene::TAG_RENAME));
    pressKey(static_cast<engine::KeyCode>('M'));
    EXPECT_FALSE(UserData::getInstance()->getSoundStatus());
    host->calls.clear();
    pressKey(engine::KeyCode::PAD_BACK);
    EXPECT_EQ(host->methods(), std::vector<std::string>{"OpenQuitAlert"});
}

// Where the game cannot keep its saves, the player learns it on the home scene, once a run,
// with the folder and the cause; the game goes on with its settings in memory.
TEST_F(HomeSceneTest, TheHomeSceneSaysOnceWhereAndWhyProgressIsNotSaved) {
    const fs::path base = settings.store()->getPath();
    // The folder lies beside the store's own file, so wiping it in each round leaves the real
    // store alone.
    const fs::path folder = base.parent_path() / "unkept";
    struct Case {
        const char* what;
        // A function and not a ready path, because the obstacle can be made only after the loop
        // has emptied the folder.
        std::function<fs::path()> makeDataPath;
        const char* cause;
    } cases[] = {
        {"a data folder that is a file",
         [&] {
             // The temporary stream closes at the end of the statement, so the file is on disk
             // before its path is returned.
             std::ofstream(folder / "korvane") << "not a folder";
             return folder / "korvane";
         },
         "is a file"},
        {"a symlink loop",
         [&] {
             // The link points at itself, so resolving the path can never reach a folder.
             fs::create_symlink(folder / "loop", folder / "loop");
             return folder / "loop";
         },
         "a loop of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The notice comes once a run, so each case needs a fresh run before it can be shown
        // again.
        settings.reopen();
        // Removing a folder that does not exist is no error, which the first round needs, and
        // remove_all deletes a symlink without following it.
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path dataPath = c.makeDataPath();
        // The variable must be set before openHome, whose init meets the bad path; the final 1
        // replaces a value already there.
        setenv("KORVANE_DATA_DIR", dataPath.c_str(), 1);
        HomeScene* home = openHome();
        engine::Label* notice = labelMentioning(home, "not being saved");
        ASSERT_NE(notice, nullptr);
        EXPECT_NE(notice->getString().find(dataPath.string()), std::string::npos)
            << notice->getString();
        EXPECT_NE(notice->getString().find(c.cause), std::string::npos) << notice->getString();
        // The text has to name the actual cause and not blame a read-only folder.
        EXPECT_EQ(notice->getString().find("read-only"), std::string::npos) << notice->getString();
        EXPECT_EQ(labelMentioning(openHome(), "not being saved"), nullptr) << "told twice";
        // Points the variable back at the store's own folder, so the next reopen starts from a
        // place that can be written.
        setenv("KORVANE_DATA_DIR", base.parent_path().c_str(), 1);
    }
    // A folder that takes the saves leaves nothing to tell.
    settings.reopen();
    fs::remove_all(folder);
    EXPECT_EQ(labelMentioning(openHome(), "not being saved"), nullptr);
}

// Saves that could not be read start afresh, and the player learns why once, with where.
TEST_F(HomeSceneTest, TheHomeSceneSaysOnceThatDamagedSavesStartedAfresh) {
    const fs::path file = settings.store()->getPath();
    settings.reopen();
    // The bytes must be in place after the reopen and before openHome, so that init is the first
    // to read them. The path was taken beforehand.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a database, only some bytes";
    HomeScene* home = openHome();
    engine::Label* notice = labelMentioning(home, "could not be read");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getString().find(file.parent_path().string()), std::string::npos)
        << notice->getString();
    EXPECT_NE(notice->getString().find("it is not a database"), std::string::npos)
        << notice->getString();
    EXPECT_EQ(labelMentioning(openHome(), "could not be read"), nullptr) << "told twice";
}

}  // namespace

TEST_F(HomeSceneTest, TheCoinsShowInTheTopRightCornerOnTheShopsPad) {
    UserData::getInstance()->init();
    UserData::getInstance()->setCoin(1234);
    // openHome runs init again, so the 1234 has to be in the store by then to reach the label.
    UserData::getInstance()->saveCoinAndSkinData();
    HomeScene* home = openHome();
    engine::Label* coins = home->getCoinLabel();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "1234");
    const engine::Node* pad = coins->getParent();
    // The drawn figures are measured here, not the label's own box, which may differ from them.
    EXPECT_TRUE(inside(glyphBox(coins), worldBox(pad)));
    const engine::Vec2 origin = director()->getVisibleOrigin();
    const engine::Size visible = director()->getVisibleSize();
    const engine::Rect screen(origin.x, origin.y, visible.width, visible.height);
    EXPECT_TRUE(inside(worldBox(pad), screen));
    EXPECT_GT(worldBox(pad).getMinX(), origin.x + visible.width / 2) << "on the right";
    // The pad's lower edge must lie in the top fifth of the visible area: with a height of 1000,
    // more than 800 above the origin.
    EXPECT_GT(worldBox(pad).getMinY(), origin.y + visible.height * 0.8f) << "at the top";
}

TEST_F(HomeSceneTest, RateAndShareSayWhatCameOfThemWhereTheHostShowsNothing) {
    const struct {
        const char* name;
        // Maps a host method to the number it answers; a method left out has no answer. For
        // sharing, 1 brings the clipboard tip and 0 brings none; for rating, a missing answer
        // brings the "no store" tip.
        std::map<std::string, int> answers;
        int tag;
        const char* tip;  // null for none
    } cases[] = {
        {"no store to rate in", {}, HomeScene::TAG_RATE, "no store"},
        {"a store that rates", {{"RateHandle", 0}}, HomeScene::TAG_RATE, nullptr},
        {"a line put on the clipboard", {{"ShareHandle", 1}}, HomeScene::TAG_SHARE, "clipboard"},
        {"the same from the board", {{"ShareHandle", 1}}, HomeScene::TAG_BOARD_SHARE, "clipboard"},
        {"a host that shares by itself", {{"ShareHandle", 0}}, HomeScene::TAG_SHARE, nullptr},
        {"a host that cannot share", {}, HomeScene::TAG_SHARE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each row, installed before the scene opens, so answers and recorded calls
        // do not carry over.
        host = &installRecordingHost(c.answers);
        HomeScene* home = openHome();
        if (c.tag == HomeScene::TAG_BOARD_SHARE) {
            tap(button(home, HomeScene::TAG_RANK));
        }
        tap(button(home, c.tag));
        auto tipSaying = [home](const char* text) -> engine::Label* {
            for (engine::Node* child : home->getChildren()) {
                if (auto* tip = dynamic_cast<TipLayer*>(child)) {
                    // The search ends at the first tip layer found, whether or not its text
                    // matches.
                    return labelMentioning(tip, text);
                }
            }
            return nullptr;
        };
        if (c.tip == nullptr) {
            EXPECT_EQ(tipSaying(""), nullptr);
            continue;
        }
        EXPECT_NE(tipSaying(c.tip), nullptr);
        // Nobody taps in this time, so the tip has to remove itself.
        run(4.0f);
        EXPECT_EQ(tipSaying(""), nullptr) << "the tip goes by itself";
    }
}

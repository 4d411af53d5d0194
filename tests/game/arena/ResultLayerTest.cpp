/*
 * Plays real battles to the player's loss and checks what the result screen then does: the ads it
 * asks the host for, the rate dialog, the board it shows and where its buttons lead. Tests get the
 * layer from lostBattle, or from resultOf when the battle needs preparing first, and then let time
 * pass with play. Requests to the platform are read from the recording host's call list, which
 * keeps growing until a test clears it. A test that needs other answers from the host installs its
 * own before the battle, because the result asks for ads as soon as it opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "arena/ResultLayer.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "flow/GameTransitionScene.h"
#include "game/BattleSceneTest.h"
#include "menus/PopRateLayer.h"

namespace {

class ResultLayerTest : public BattleSceneTest {
protected:
    // The result of a battle the player just lost, in the frame it comes in.
    // The frame it comes in.
    ResultLayer* resultOf(BattleScene* battle) {
        destroyPlayerTank(battle);
        ResultLayer* result = nullptr;
        // Going frame by frame and stopping at the first one with the result lets the tests
        // measure delays from its opening. After 30 frames without it the search gives up, the
        // expectation fails and null is returned.
        for (int frame = 0; frame < 30 && result == nullptr; ++frame) {
            play(kFrame);
            result = dynamic_cast<ResultLayer*>(battle->getPopLayer());
        }
        EXPECT_NE(result, nullptr);
        return result;
    }
    ResultLayer* lostBattle(EGameMode mode = MODE_ARENA_ELIMINATION) {
        return resultOf(openBattle(mode));
    }
    // Looks only at the result's direct children, not at nodes further down.
    static bool hasRateDialog(ResultLayer* result) {
        for (engine::Node* child : result->getChildren()) {
            if (dynamic_cast<PopRateLayer*>(child) != nullptr) {
                return true;
            }
        }
        return false;
    }
    static engine::Node* button(ResultLayer* result, int tag) { return result->getButton(tag); }
    // Every text on the result's board, in the order it was added.
    static std::vector<std::string> texts(engine::Node* node) {
        std::vector<std::string> found;
        node->visitInDrawOrder([&found](engine::Node* each) {
            if (auto* label = dynamic_cast<engine::Label*>(each)) {
                found.push_back(label->getString());
            }
        });
        return found;
    }
    // Counts the calls with exactly this name since the host was installed or its list last
    // cleared.
    int adRequests(const std::string& method) const {
        std::vector<std::string> methods = host->methods();
        return static_cast<int>(std::count(methods.begin(), methods.end(), method));
    }
};

TEST_F(ResultLayerTest, EveryTenthResultOffersTheRateDialogAndThenAsksForNoAd) {
    // The fixture's pointer has to follow the new host, or the counts would be read from the old
    // one.
    host = &installRecordingHost({{"CanPlayNativeAd", 1}, {"PlayNativeAd", 0}});
    std::vector<int> offered;
    for (int battle = 1; battle <= 20; ++battle) {
        // Only the battles next to a change are played; the others just raise the count. Battles 2
        // to 8 add seven that way, and the played 1, 9 and 10 bring it to ten.
        if (battle != 1 && battle != 9 && battle != 10 && battle != 20) {
            AppConfig::getInstance()->addGameOverCount();
            continue;
        }
        // Cleared before the battle, so that requests made while the result opens are counted for
        // this battle alone.
        host->calls.clear();
        ResultLayer* result = lostBattle();
        // Long enough for a request that comes late, such as the second full screen one half a
        // second in, to be recorded too.
        play(1.0f);
        if (hasRateDialog(result)) {
            offered.push_back(battle);
            EXPECT_EQ(adRequests("PlayNativeAd") + adRequests("ShowFullScreenADDirectly"), 0);
        } else {
            EXPECT_EQ(adRequests("PlayNativeAd"), 1);
        }
    }
    EXPECT_EQ(offered, (std::vector<int>{10, 20}));

    AppConfig::getInstance()->offPopRateState();
    // Nine more counts, so the battle lost next is the thirtieth, which would be due for the
    // dialog had it not been turned off.
    for (int battle = 21; battle < 30; ++battle) {
        AppConfig::getInstance()->addGameOverCount();
    }
    EXPECT_FALSE(hasRateDialog(lostBattle())) << "never again after rating";
}

TEST_F(ResultLayerTest, WithoutANativeAdTwoFullScreenRequestsComeHalfASecondApart) {
    lostBattle();
    std::vector<HostArguments> requests;
    // Rebuilds the list from all calls so far, so each check below sees the total and not just
    // what is new.
    auto collect = [&] {
        requests.clear();
        for (const HostCall& call : host->calls) {
            if (call.method == "ShowFullScreenADDirectly") {
                requests.push_back(call.arguments);
            }
        }
    };
    // No time has passed since the result came in: the first request, with argument 0, belongs to
    // the opening itself.
    collect();
    EXPECT_EQ(requests, std::vector<HostArguments>{HostArguments{0}});
    // 0.45 s and then 0.55 s after the opening lie on either side of the half second, so a second
    // request that is early or late fails.
    play(0.45f);
    collect();
    EXPECT_EQ(requests.size(), 1u);
    play(0.1f);
    collect();
    EXPECT_EQ(requests, (std::vector<HostArguments>{HostArguments{0}, HostArguments{1}}));
}

TEST_F(ResultLayerTest, BesideANativeAdTheResultAsksForItOnTheRight) {
    host = &installRecordingHost({{"CanPlayNativeAd", 1}, {"PlayNativeAd", 0}});
    lostBattle();
    auto found = std::find_if(host->calls.begin(), host->calls.end(),
                              [](const HostCall& call) { return call.method == "PlayNativeAd"; });
    // The expected numbers fit a frame of 1920 by 1440: the centre is at 576 across and 720 + 90 =
    // 810 up, and taking off half of 960 and half of 864 gives the corner 96, 378.
    ASSERT_NE(found, host->calls.end());
    // Half the frame wide, 60 % high, centred at 30 % across and 90 above the middle.
    EXPECT_EQ(found->arguments, (HostArguments{960, 864, 96, 378}));
    EXPECT_EQ(adRequests("ShowFullScreenADDirectly"), 0);
}

TEST_F(ResultLayerTest, EachModeShowsTimeOutOnTheBoardOfItsOwnMode) {
    struct Case {
        EGameMode mode;
        const char* board;
    };
    for (const Case& c : {Case{MODE_ARENA_ELIMINATION, "ui_game_over_no_limit_score_pad_plus.png"},
                          Case{MODE_ARENA_TIMED, "ui_game_over_5m_score_pad_plus.png"}}) {
        SCOPED_TRACE(c.board);
        ResultLayer* result = lostBattle(c.mode);
        auto* board = static_cast<engine::Sprite*>(result->getBoard());
        EXPECT_TRUE(board->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.board)));
        std::vector<std::string> shown = texts(board);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Time Out"), shown.end());
    }
}

TEST_F(ResultLayerTest, LeavingBooksTheBattleOnceHoweverQuicklyTheButtonsArePressed) {
    struct Case {
        const char* name;
        int firstTag;
        EGameSceneType next;
    };
    for (const Case& c : {Case{"back", ResultLayer::TAG_BACK, SCENE_HOME},
                          Case{"play again", ResultLayer::TAG_PLAY, SCENE_BATTLE}}) {
        SCOPED_TRACE(c.name);
        // Both cases book into the same stored total. Deleting it and reading the save again
        // starts each from nothing; otherwise the second would add its 2 kills to those of the
        // first.
        settings.store()->deleteValueForKey("tank_db_total_normal_");
        UserData::getInstance()->init();
        BattleScene* battle = openBattle(MODE_ARENA_ELIMINATION);
        // Set while the player is still in the battle, since in elimination the destruction takes
        // the player's record out.
        player(battle)->setKills(2);
        ResultLayer* result = resultOf(battle);
        play(1.0f);
        // The first tap decides. The later ones cover the same button again, the other way out and
        // the back handler, all before a frame has passed.
        tap(button(result, c.firstTag));
        tap(button(result, ResultLayer::TAG_BACK));
        tap(button(result, ResultLayer::TAG_PLAY));
        result->doBackHander();
        // The total begins with the kills, so a battle booked twice would start with "4&".
        EXPECT_EQ(settings.store()->getStringForKey("tank_db_total_normal_").substr(0, 2), "2&");
        // The new scene is looked for after one frame, not straight after the taps.
        step(1);
        auto* loading = shownSceneAs<GameTransitionScene>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->getSceneType(), c.next);
        EXPECT_EQ(loading->getGameMode(), MODE_ARENA_ELIMINATION);
        // A scene change left over from the later taps would replace the loading scene within this
        // time.
        run(0.2f);
        EXPECT_EQ(shownSceneAs<GameTransitionScene>(), loading) << "no second scene follows";
    }
}

TEST_F(ResultLayerTest, SharingKeepsTheScreenAndTheBackKeyLeavesLikeBack) {
    ResultLayer* result = lostBattle();
    play(1.0f);
    host->calls.clear();
    tap(button(result, ResultLayer::TAG_SHARE));
    // Sharing may be repeated, unlike leaving: each tap makes its own request to the host.
    tap(button(result, ResultLayer::TAG_SHARE));
    EXPECT_EQ(adRequests("ShareHandle"), 2);
    step(1);
    EXPECT_EQ(result->getParent() != nullptr, true);
    pressKey(engine::KeyCode::BACK);
    step(1);
    auto* loading = shownSceneAs<GameTransitionScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_HOME);
}

TEST_F(ResultLayerTest, PlayAfterAnEarlyLossInTheTimedArenaRevivesInTheSameBattle) {
    BattleScene* battle = openBattle(MODE_ARENA_TIMED);
    ResultLayer* result = resultOf(battle);
    // The loss came early, so the battle itself is still running, and that is what play can return
    // to.
    ASSERT_EQ(battle->getSceneStatus(), BATTLE_SCENE_RUNNING);
    play(1.0f);
    // Held so that its parent can still be read after the revive has taken it off the battle.
    result->retain();
    tap(button(result, ResultLayer::TAG_PLAY));
    // Checked with no frame in between: the revive is complete when the tap returns.
    EXPECT_NE(playerTank(battle), nullptr);
    EXPECT_EQ(battle->getPopLayer(), nullptr);
    EXPECT_EQ(result->getParent(), nullptr);
    result->release();
}

TEST_F(ResultLayerTest, TheButtonsStayAboveTheBottomWhenTheWindowChangesShape) {
    ResultLayer* result = lostBattle();
    play(1.0f);
    // One shape much wider than the other, about 2.33 to 1 against 1.33 to 1.
    for (engine::Size frame : {engine::Size(2520, 1080), engine::Size(1024, 768)}) {
        director()->setFrameSize(frame.width, frame.height);
        // Read again after each change, because the visible area's lower edge depends on the
        // frame's shape.
        float bottom = director()->getVisibleOrigin().y;
        // The button's anchor point in world coordinates, whatever its parents' positions, so it
        // can be compared with the visible edge.
        EXPECT_NEAR(button(result, ResultLayer::TAG_BACK)->convertToWorldSpaceAR(engine::Vec2()).y,
                    bottom + 230, 0.01f);
    }
}

}  // namespace

/*
 * Builds the result panel from hand-filled result data, with no stage played, and checks its
 * texts, pictures, buttons, animation and layout. show() hangs a new content node in the scene and
 * has the panel built onto it; the helpers read texts, button order and sprite frames back from
 * the finished nodes, and taps land as tags in pressed. The stamp and the buttons are animated in,
 * so tests that depend on them let time run first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/SceneTest.h"
#include "game/menus/NodeBoxes.h"
#include "level/LevelResultPanel.h"
#include "level/StageRating.h"

namespace {

using engine::Vec2;

class LevelResultPanelTest : public SceneTest {
protected:
    LevelResultPanel show(const ResultData& result, int stage, bool withNativeAd = false) {
        // Each call starts a new content node and leaves the previous one in the scene; a test
        // that builds several panels has to remove them itself.
        content = engine::Node::create();
        scene->addChild(content);
        return LevelResultPanel::build(
            {content, content,
             [this](engine::Ref* sender) {
                 pressed.push_back(static_cast<engine::Node*>(sender)->getTag());
             }},
            result, stage, withNativeAd);
    }
    // The rows' texts in order: name, value, name, value...
    static std::vector<std::string> rowTexts(const LevelResultPanel& shown) {
        std::vector<std::string> texts;
        for (engine::Node* child : shown.panel->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            // The title and the coin count are labels too, but in a bitmap font; leaving those out
            // keeps just the rating rows.
            if (label != nullptr && !label->isBitmapFont()) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
    // The buttons' tags from left to right.
    std::vector<int> buttonsLeftToRight() const {
        std::vector<engine::ui::Button*> buttons;
        for (engine::Node* child : content->getChildren()) {
            if (auto* button = dynamic_cast<engine::ui::Button*>(child)) {
                buttons.push_back(button);
            }
        }
        // Children come in the order they were added, which need not be their order on screen.
        std::sort(buttons.begin(), buttons.end(),
                  [](auto* a, auto* b) { return a->getPositionX() < b->getPositionX(); });
        std::vector<int> tags;
        for (auto* button : buttons) {
            tags.push_back(button->getTag());
        }
        return tags;
    }
    static bool shows(engine::Sprite* sprite, const char* frame) {
        // A missing sprite counts as not showing the frame, so the expectation fails without a
        // crash.
        return sprite != nullptr &&
               sprite->isFrameDisplayed(
                   engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    engine::Node* content = nullptr;
    std::vector<int> pressed;
};

TEST_F(LevelResultPanelTest, ALostStageShowsFailureItsRatingsNoMedalAndHomeAndReplay) {
    ResultData lost;
    lost.levelPassed = false;
    lost.accuracyScore = 150;
    lost.healthScore = 0;
    lost.killScore = 40;
    lost.enemyScoreTotal = 130;
    // The data has no field for the stage's own share. The 700 belongs to stage 7, and with 40 for
    // kills and 150 for accuracy it makes the 890 expected in the last row.
    lost.levelScore = 40 + 150 + 700;
    const LevelResultPanel shown = show(lost, 7);
    ASSERT_NE(shown.panel, nullptr);
    EXPECT_EQ(shown.title->getString(), "total failure");
    EXPECT_TRUE(shows(shown.stamp, "lb_mission_failed.png"));
    EXPECT_EQ(shown.medal, nullptr);
    // The limits 300 and 1000 are fixed, while the one for kills comes from the stage's enemy
    // total, here 130.
    EXPECT_EQ(rowTexts(shown),
              (std::vector<std::string>{"level score:", "700", "accuracy rating:", "150/300",
                                        "health rating:", "0/1000", "kill rating:", "40/130",
                                        "total:", "890"}));
    EXPECT_EQ(buttonsLeftToRight(),
              (std::vector<int>{LevelResultPanel::TAG_HOME, LevelResultPanel::TAG_REPLAY}));
}

TEST_F(LevelResultPanelTest, AClearedStageShowsVictoryItsMedalAndReplayBetweenHomeAndNext) {
    ResultData won;
    won.levelPassed = true;
    won.accuracyScore = 240;
    won.healthScore = 750;
    won.killScore = 90;
    won.enemyScoreTotal = 120;
    // 240 + 750 + 90 leaves 300 of the 1380, the share of stage 3 expected in the first row.
    won.levelScore = 1380;
    won.medal = MEDAL_GOLD;
    const LevelResultPanel shown = show(won, 3);
    EXPECT_EQ(shown.title->getString(), "awesome victory");
    EXPECT_TRUE(shows(shown.stamp, "lb_mission_complete.png"));
    EXPECT_TRUE(shows(shown.medal, "medal_3.png"));
    EXPECT_EQ(rowTexts(shown),
              (std::vector<std::string>{"level score:", "300", "accuracy rating:", "240/300",
                                        "health rating:", "750/1000", "kill rating:", "90/120",
                                        "total:", "1380"}));
    EXPECT_EQ(buttonsLeftToRight(),
              (std::vector<int>{LevelResultPanel::TAG_HOME, LevelResultPanel::TAG_REPLAY,
                                LevelResultPanel::TAG_NEXT}));
    const float centre = director()->getVisibleOrigin().x + director()->getVisibleSize().width / 2;
    for (engine::Node* child : content->getChildren()) {
        // A missing replay button would slip through this loop unnoticed, but the order check
        // above has already established that it is there.
        if (child->getTag() == LevelResultPanel::TAG_REPLAY) {
            EXPECT_EQ(child->getPositionX(), centre);
        }
    }
}

TEST_F(LevelResultPanelTest, AClearedAwardStageShowsItsCoinsAndNoRatings) {
    ResultData won;
    won.levelPassed = true;
    won.coins = 6;
    // A medal is set on purpose: an award stage must not show it even when the data carries one.
    won.medal = MEDAL_GOLD;
    const LevelResultPanel shown = show(won, 10);
    EXPECT_TRUE(rowTexts(shown).empty());
    EXPECT_EQ(shown.medal, nullptr);
    std::vector<std::string> bitmapTexts;
    for (engine::Label* text : textsUnder(shown.panel)) {
        if (text->isBitmapFont()) {
            bitmapTexts.push_back(text->getString());
        }
    }
    EXPECT_EQ(bitmapTexts, (std::vector<std::string>{"awesome victory", "+6"}));
}

TEST_F(LevelResultPanelTest, TheStampLandsAfterAMomentAndShakesTheResult) {
    ResultData lost;
    const LevelResultPanel shown = show(lost, 2);
    EXPECT_FALSE(shown.stamp->isVisible());
    EXPECT_EQ(shown.stamp->getScale(), 5.0f);
    // Just before the landing: the stamp is still hidden and the content at rest. At 1.15 s in
    // all, it has shrunk from five times its size to below full size.
    run(0.75f);
    EXPECT_FALSE(shown.stamp->isVisible());
    EXPECT_EQ(content->getNumberOfRunningActions(), 0u);
    run(0.4f);
    EXPECT_TRUE(shown.stamp->isVisible());
    EXPECT_LT(shown.stamp->getScale(), 1.0f);
    // The shake runs on the content node, so the buttons move with the panel.
    EXPECT_GT(content->getNumberOfRunningActions(), 0u) << "the shake";
}

TEST_F(LevelResultPanelTest, TheButtonsReportTheirTags) {
    ResultData won;
    won.levelPassed = true;
    won.medal = MEDAL_BRONZE;
    show(won, 4);
    run(0.6f);  // they have popped in
    // Loops over a copy, so that whatever a tap does to the children cannot upset the iteration.
    for (engine::Node* child :
         std::vector<engine::Node*>(content->getChildren().begin(), content->getChildren().end())) {
        if (dynamic_cast<engine::ui::Button*>(child) != nullptr) {
            tap(child);
        }
    }
    // The order of the taps does not matter, just that each of the three tags was reported exactly
    // once.
    std::sort(pressed.begin(), pressed.end());
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 3}));
}

TEST_F(LevelResultPanelTest, NoTextOverlapsAnotherOrThePicturesOrLeavesThePanelAtAnyShape) {
    ResultData won;
    won.levelPassed = true;
    won.accuracyScore = 300;
    // Full ratings and a four-digit total make the rows long, where overlaps are likeliest.
    won.healthScore = 1000;
    won.killScore = 990;
    won.enemyScoreTotal = 990;
    won.levelScore = 9990;
    won.medal = MEDAL_SILVER;
    for (engine::Size frame :
         {engine::Size(1920, 1440), engine::Size(1920, 1080), engine::Size(2400, 1080)}) {
        // Set before the panel is built, so that it is laid out for this shape.
        director()->setFrameSize(frame.width, frame.height);
        for (bool cleared : {true, false}) {
            // Stage 38 shows rating rows, while stage 40 is an award stage and shows coins.
            for (int stage : {38, 40}) {
                won.levelPassed = cleared;
                won.coins = 99;
                const LevelResultPanel shown = show(won, stage);
                run(1.2f);  // the stamp has landed
                const std::string where = std::to_string(static_cast<int>(frame.width)) + "x" +
                                          std::to_string(static_cast<int>(frame.height)) +
                                          " stage " + std::to_string(stage);
                std::vector<engine::Node*> parts;
                for (engine::Label* text : textsUnder(shown.panel)) {
                    parts.push_back(text);
                    EXPECT_TRUE(inside(worldBox(text), worldBox(shown.panel)))
                        << text->getString() << " leaves the panel at " << where;
                }
                for (engine::Node* picture : {static_cast<engine::Node*>(shown.stamp),
                                              static_cast<engine::Node*>(shown.medal)}) {
                    // There is no medal on an award stage, and a null must not get among the boxes
                    // compared.
                    if (picture != nullptr) {
                        parts.push_back(picture);
                    }
                }
                for (const std::string& clash : overlapsAmong(parts)) {
                    // Does not stop the test, so one run lists the clashes of all shapes.
                    ADD_FAILURE() << where << ": " << clash;
                }
                // Takes this panel out before the next is built; otherwise the panels would pile
                // up in the scene.
                content->removeFromParent();
            }
        }
    }
}

}  // namespace

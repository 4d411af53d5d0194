/*
 * Checks the stage grid: which stages can be tapped, which mark their buttons carry, where the
 * view opens and whether the parts of a button overlap. A test sets the progress through UserData,
 * or writes medal counts to the store and calls reload, and then opens the layer, which is built
 * from that state. The helpers find a stage's button, its mark and its scroll position, and taps
 * go through the fixture's real touch path. A stage that starts is seen as a fade into the loading
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "flow/GameTransitionScene.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/NodeBoxes.h"
#include "menus/LevelSelectLayer.h"

using engine::ui::Button;

namespace {

class LevelSelectTest : public MenuTest {
protected:
    LevelSelectLayer* open() {
        layer = LevelSelectLayer::create();
        scene->addChild(layer);
        return layer;
    }

    Button* stageButton(int stage) const {
        // Items lie in stage order, and the button inside carries the stage as its tag: stage 12
        // is child 11 with tag 12. Stages count from 1, so 0 is out of range.
        engine::Node* item =
            layer->getScrollView()->getInnerContainer()->getChildren().at(stage - 1);
        return static_cast<Button*>(item->getChildByTag(stage));
    }
    // The picture in the button's top-right corner, or null.
    engine::Sprite* mark(int stage) const {
        for (engine::Node* child : stageButton(stage)->getChildren()) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
                return sprite;
            }
        }
        return nullptr;
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // Brings a stage's row into the view, so that a tap can reach its button.
    void scrollTo(int stage) {
        engine::ui::ScrollView* view = layer->getScrollView();
        // The offset comes from the layer's own function, fed with the full grid height and the
        // height of the view, so the test follows the layout without copying it.
        view->setInnerContainerPosition(engine::Vec2(
            0, LevelSelectLayer::scrollOffsetFor(stage, view->getInnerContainerSize().height,
                                                 view->getContentSize().height)));
    }

    LevelSelectLayer* layer = nullptr;
};

TEST_F(LevelSelectTest, OnlyUnlockedStagesAreColouredAndReact) {
    open();
    EXPECT_TRUE(stageButton(1)->isEnabled());
    EXPECT_EQ(stageButton(1)->getRendererNormal()->getSpriteFrame(), frame("ui_pad_color.9.png"));
    for (int stage = 2; stage <= 40; ++stage) {
        EXPECT_FALSE(stageButton(stage)->isEnabled()) << stage;
        EXPECT_EQ(stageButton(stage)->getRendererNormal()->getSpriteFrame(),
                  frame("ui_pad_white.9.png"))
            << stage;
    }
    tap(stageButton(2));
    // A fade begun by the tap would show as the running scene after this frame, so the check below
    // would catch a locked stage that opens.
    step(1);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(user()->getCurLevel(), 1);
}

TEST_F(LevelSelectTest, TwoQuickTapsOpenOnlyTheFirstStage) {
    // Stages 3 and 4 are both unlocked, so the second tap is refused because of the first, not
    // because of a lock.
    user()->setUnlockLevel(12);
    open();
    tap(stageButton(3));
    tap(stageButton(4));
    EXPECT_EQ(user()->getCurLevel(), 3);
    EXPECT_EQ(layer->getClickTag(), 3);
    auto* loading = sceneFadingIn<GameTransitionScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getSceneType(), SCENE_BATTLE);
    EXPECT_EQ(loading->getGameMode(), MODE_LEVEL);
}

TEST_F(LevelSelectTest, AwardStagesShowTheSpinningCoinAndOtherStagesTheirBestMedal) {
    // Pairs of stage and stored count. Stage 5 has a count of 3 but shows the coin, as multiples
    // of 5 do here; the 4 of stage 6 is beyond the three medals and shows nothing; stage 7 has no
    // entry.
    const int medals[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 3}, {6, 4}, {10, 1}, {40, 2}};
    for (const auto& m : medals) {
        settings.store()->setIntegerForKey("tank_db_star_lv" + std::to_string(m[0]), m[1]);
    }
    // The counts went straight into the store, so UserData must read it again before the layer is
    // built.
    reload();
    open();
    for (int stage : {5, 10, 15, 40}) {
        ASSERT_NE(mark(stage), nullptr) << stage;
        EXPECT_TRUE(mark(stage)->isFrameDisplayed(frame("game_coin_1.png"))) << stage;
        EXPECT_GT(mark(stage)->getNumberOfRunningActions(), 0u) << stage;
    }
    // Stages 1 to 3 were given their own number as the count, so the stage number also names the
    // medal picture.
    for (int stage : {1, 2, 3}) {
        ASSERT_NE(mark(stage), nullptr) << stage;
        EXPECT_TRUE(
            mark(stage)->isFrameDisplayed(frame("medal_" + std::to_string(stage) + ".png")));
    }
    for (int stage : {4, 6, 7}) {
        EXPECT_EQ(mark(stage), nullptr) << stage << ": no medal, or a damaged count";
    }
}

TEST_F(LevelSelectTest, OpeningShowsTheCurrentStagesRowHalfARowBelowTheViewsTop) {
    user()->setUnlockLevel(40);
    for (int current = 1; current <= 40; ++current) {
        user()->setCurLevel(current);
        open();
        engine::ui::ScrollView* view = layer->getScrollView();
        const float viewTop = view->getContentSize().height;
        // The integer division gives the row from 0: stages 1 to 5 are in row 0, stage 12 in row
        // 2, stage 36 in row 7. The last kCell moves from the row's lower edge to its upper one.
        const float rowTop = view->getInnerContainerPosition().y + 2380 -
                             LevelSelectLayer::kCell * ((current - 1) / 5) +
                             LevelSelectLayer::kCell;
        // The first row has nothing above it to show, so it sits flush with the view's top; later
        // rows leave 140 for the end of the row before.
        if (current <= 5) {
            EXPECT_EQ(rowTop, viewTop) << current;
        } else {
            EXPECT_EQ(viewTop - rowTop, 140) << current;
        }
        if (current >= 36) {
            EXPECT_EQ(view->getInnerContainerPosition().y, 0) << "the grid's bottom end";
        }
        // Forty layers are opened in turn on one scene, so the old one goes before the next comes.
        layer->removeFromParent();
    }
}

TEST_F(LevelSelectTest, ALaterStageOpensOnceItsRowIsScrolledIntoView) {
    user()->setUnlockLevel(40);
    open();
    // The layer opens at the current stage, 1, with row 7 far below, where a tap would miss the
    // button.
    scrollTo(37);
    tap(stageButton(37));
    EXPECT_EQ(user()->getCurLevel(), 37);
}

TEST_F(LevelSelectTest, TheCaptionNumberAndCornerMarkOfEveryStageKeepApartOnTheirButton) {
    for (int stage = 1; stage <= 4; ++stage) {
        settings.store()->setIntegerForKey("tank_db_star_lv" + std::to_string(stage), stage);
    }
    reload();
    open();
    for (int stage : {1, 2, 3, 4, 5, 10, 38, 40}) {
        std::vector<engine::Node*> parts;
        for (engine::Label* text : textsUnder(stageButton(stage))) {
            parts.push_back(text);
        }
        if (mark(stage) != nullptr) {
            parts.push_back(mark(stage));
        }
        // Two texts and a mark make three parts. Stage 4 has a count beyond the medals and stage
        // 38 has none, so those two have just the texts. Without this check a missing part would
        // pass as free of overlaps.
        ASSERT_EQ(parts.size(), stage == 4 || stage == 38 ? 2u : 3u) << stage;
        for (const std::string& clash : overlapsAmong(parts)) {
            ADD_FAILURE() << "stage " << stage << ": " << clash;
        }
        for (engine::Node* part : parts) {
            EXPECT_TRUE(inside(worldBox(part), worldBox(stageButton(stage)))) << stage;
        }
    }
}

}  // namespace

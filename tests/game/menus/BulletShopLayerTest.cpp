/*
 * Puts the bullet shop on a scene with a given number of coins and works it through taps and held
 * touches. The tests follow a quantity from the plus and minus buttons to the labels, the price,
 * the state of the buy buttons and at last the purchase and the save. The three items cost 10, 20
 * and 30 coins and start at a quantity of one. A test calls open first, because the other helpers
 * reach the items through the shop it stores.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Label.h"
#include "engine/event/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/NodeBoxes.h"
#include "menus/BulletShopLayer.h"

using engine::EventTouch;
using engine::ui::Button;

namespace {

class BulletShopTest : public MenuTest {
protected:
    // The coins are set before the layer is created, so its labels and buy buttons start out from
    // them.
    BulletShopLayer* open(int coins) {
        user()->setCoin(coins);
        shop = BulletShopLayer::create();
        scene->addChild(shop);
        return shop;
    }

    engine::Node* item(int index) const { return shop->getListView()->getItem(index); }
    // The name must be one the item's row has, since the callers cast the result without checking
    // it.
    engine::Node* part(int index, const char* name) const {
        return item(index)->getChildByName(name);
    }
    std::string text(int index, const char* name) const {
        return static_cast<engine::Label*>(part(index, name))->getString();
    }
    Button* buyButton(int index) const { return static_cast<Button*>(part(index, "item_button")); }
    // The plus (or minus) button of an item: the buttons in its row carry the item's index.
    Button* stepButton(int index, bool plus) const {
        Button* found = nullptr;
        for (engine::Node* child : item(index)->getChildren()) {
            auto* button = dynamic_cast<Button*>(child);
            // The buy button and anything off the row at height 220 are skipped. The first button
            // that fits is taken, and a later one replaces it only if it lies further right when
            // plus is wanted, or not further right when minus is. Null if the row has none.
            if (button != nullptr && button != buyButton(index) && button->getPositionY() == 220 &&
                (found == nullptr || (button->getPositionX() > found->getPositionX()) == plus)) {
                found = button;
            }
        }
        return found;
    }
    // Holds a plus or minus button down for `frames` frames of `dt`, then lets go.
    void hold(int index, bool plus, int frames, float dt = 0.1f) {
        engine::Touch* finger = engine::Touch::create(0, centreOf(stepButton(index, plus)));
        finger->retain();  // it lives across frames, and every frame drains the pool
        send(EventTouch::Phase::BEGAN, finger);
        // With 0 frames no time passes between press and release, which makes it a plain tap worth
        // one step.
        step(frames, dt);
        send(EventTouch::Phase::ENDED, finger);
        finger->release();
    }

    BulletShopLayer* shop = nullptr;
};

TEST_F(BulletShopTest, ATapStepsOnceAndHoldingRepeatsEveryTenthOfASecondPlusOnRelease) {
    open(0);
    hold(0, true, 0);
    EXPECT_EQ(shop->getBuyCount(0), 2);
    // Ten frames of 0.1 s give ten repeats and the release one more, so 2 becomes 13, at 10 coins
    // each 130. Holding minus for three frames then takes off four.
    hold(0, true, 10);
    EXPECT_EQ(shop->getBuyCount(0), 13);
    EXPECT_EQ(text(0, "lbNum"), "13");
    EXPECT_EQ(text(0, "lbPriceNum"), "130");
    hold(0, false, 3);
    EXPECT_EQ(shop->getBuyCount(0), 9);
}

TEST_F(BulletShopTest, QuantitiesStayWithinOneAnd9999AndTheLabelsStopAtTheLimit) {
    open(0);
    // Already at one, so all 21 steps down must be swallowed.
    hold(1, false, 20);
    EXPECT_EQ(shop->getBuyCount(1), 1);
    EXPECT_EQ(text(1, "lbNum"), "1");

    // 9998 steps at 0.25 s frames: each long frame catches up on two or three steps.
    hold(1, true, 4000, 0.25f);
    EXPECT_EQ(shop->getBuyCount(1), 9999);
    EXPECT_EQ(text(1, "lbNum"), "9999");
    EXPECT_EQ(text(1, "lbPriceNum"), "199980");
    // A marker text shows whether the label is written again: at the limit further steps must
    // leave it as it is.
    static_cast<engine::Label*>(part(1, "lbNum"))->setString("untouched");
    hold(1, true, 10);
    EXPECT_EQ(shop->getBuyCount(1), 9999);
    EXPECT_EQ(text(1, "lbNum"), "untouched");
}

TEST_F(BulletShopTest, EachItemKeepsItsOwnQuantity) {
    open(0);
    // Four repeats and the release make five steps, from 1 to 6.
    hold(2, true, 4);
    EXPECT_EQ(shop->getBuyCount(2), 6);
    EXPECT_EQ(shop->getBuyCount(0), 1);
    EXPECT_EQ(shop->getBuyCount(1), 1);
    EXPECT_EQ(text(0, "lbNum"), "1");
    EXPECT_EQ(text(1, "lbPriceNum"), "20");
}

TEST_F(BulletShopTest, BuyButtonsGreyWhenTooDearAndChangeAtOnceWithQuantityAndPurchase) {
    open(25);
    // Also checks that colour and state agree: white exactly when the button can be pressed.
    auto affordable = [&](int index) {
        Button* buy = buyButton(index);
        EXPECT_EQ(buy->isEnabled(), buy->getColor() == engine::Color3B::white()) << index;
        return buy->isEnabled();
    };
    EXPECT_TRUE(affordable(0));
    EXPECT_TRUE(affordable(1));
    EXPECT_FALSE(affordable(2));
    EXPECT_EQ(buyButton(2)->getColor(), engine::Color3B::gray());

    // Two taps make the quantity 3, and 30 coins are more than the 25 at hand; one step back to 2
    // costs 20 and fits again.
    hold(0, true, 0);
    hold(0, true, 0);
    EXPECT_FALSE(affordable(0)) << "30 coins for three";
    hold(0, false, 0);
    EXPECT_TRUE(affordable(0));

    tap(buyButton(2));  // disabled: nothing happens
    EXPECT_EQ(user()->getCoin(), 25);
    // Buying item 1 leaves 5 coins, which must also grey item 0, now at 20 coins for two, though
    // it was not touched.
    tap(buyButton(1));
    EXPECT_EQ(user()->getCoin(), 5);
    EXPECT_FALSE(affordable(0));
    EXPECT_FALSE(affordable(1));
}

TEST_F(BulletShopTest, APurchaseSpendsQuantityTimesPriceAddsTheQuantityAndSavesBoth) {
    user()->setBulletCount(BULLET_LASER, 4);
    open(1000);
    // Two repeats and the release raise the quantity from 1 to 4. They cost 120, which leaves 880,
    // and join the 4 lasers already owned.
    hold(2, true, 2);  // 4 lasers at 30
    ASSERT_EQ(shop->getBuyCount(2), 4);
    tap(buyButton(2));
    EXPECT_EQ(user()->getCoin(), 880);
    EXPECT_EQ(user()->getBulletCount(BULLET_LASER), 8);
    EXPECT_EQ(user()->getBulletCount(BULLET_BOOM), 0);
    EXPECT_EQ(shop->getBuyCount(2), 4) << "the quantity stays after a purchase";

    // The shop's own labels must follow the purchase too, and only the laser's count may change.
    EXPECT_EQ(shop->getCoinLabel()->getString(), "880");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(shop->getOwnedLabel(k)->getString(), k == 2 ? "8" : "0") << k;
    }

    // A second item is bought before the save is loaded again, so the reload has to find both
    // purchases: 880 - 10 = 870 coins.
    tap(buyButton(0));
    UserData* after = reload();
    EXPECT_EQ(after->getCoin(), 870);
    EXPECT_EQ(after->getBulletCount(BULLET_LASER), 8);
    EXPECT_EQ(after->getBulletCount(BULLET_BOOM), 1);
}

// The list's scroll bar always shows, and the items' buttons reach down to the list's bottom
// edge: the bar runs beyond that edge, across none of them, and each button shows whole.
TEST_F(BulletShopTest, TheScrollBarShowsAndCrossesNoButtonOfTheItems) {
    open(0);
    step(1);
    engine::ui::ListView* list = shop->getListView();
    // The bar is known by its type, a LayerColor among the list's direct children.
    engine::Node* bar = nullptr;
    for (engine::Node* child : list->getChildren()) {
        if (dynamic_cast<engine::LayerColor*>(child) != nullptr) {
            bar = child;
        }
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    const engine::Rect listBox = worldBox(list);
    for (int index = 0; index < BulletShopLayer::kItemCount; ++index) {
        SCOPED_TRACE(index);
        // The casts give the three buttons one common type, which the braced list needs.
        for (engine::Node* button : {static_cast<engine::Node*>(buyButton(index)),
                                     static_cast<engine::Node*>(stepButton(index, true)),
                                     static_cast<engine::Node*>(stepButton(index, false))}) {
            EXPECT_FALSE(overlaps(worldBox(bar), worldBox(button)));
            EXPECT_TRUE(inside(worldBox(button), listBox));
        }
    }
}

}  // namespace

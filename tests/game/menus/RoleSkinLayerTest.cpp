/*
 * Works the skin shop through its own buttons and checks what the list items show, what the user
 * data holds and what reaches the settings store. The coins and owned skins go into the user data
 * before the shop opens, and the looks of the items are then compared through one shared helper.
 * Reloading the user data tells a saved change from one held only in memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/menus/MenuFixture.h"
#include "menus/RoleSkinLayer.h"

using engine::ui::Button;

namespace {

// The skin table sells skins 0 to 6 in order, skin 0 free and skin 1 at 300, 2 at 600 and
// 3 at 1000 coins.
class RoleSkinTest : public MenuTest {
protected:
    // The coins are set before the layer is created, so its first drawing already has them to go
    // by. The helpers below read the shop opened last.
    RoleSkinLayer* open(int coins) {
        user()->setCoin(coins);
        shop = RoleSkinLayer::create();
        scene->addChild(shop);
        return shop;
    }

    engine::Node* item(int index) const { return shop->getListView()->getItem(index); }
    Button* button(int index) const {
        return static_cast<Button*>(item(index)->getChildByName("item_button"));
    }
    engine::Scale9Sprite* pad(int index) const {
        return static_cast<engine::Scale9Sprite*>(item(index)->getChildByName("item_bg"));
    }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    // What an item shows: its title, whether it can be pressed, its tint, the coin icon and
    // whether its pad is the coloured one.
    struct Look {
        std::string title;
        bool enabled;
        engine::Color3B tint;
        bool coin;
        bool colouredPad;
    };
    void expectLook(int index, const Look& want) const {
        Button* b = button(index);
        EXPECT_EQ(b->getTitleText(), want.title) << index;
        EXPECT_EQ(b->isEnabled(), want.enabled) << index;
        EXPECT_EQ(b->getColor(), want.tint) << index;
        EXPECT_EQ(b->getChildByTag(RoleSkinLayer::kCoinIconTag)->isVisible(), want.coin) << index;
        EXPECT_EQ(pad(index)->getSpriteFrame() == frame("ui_pad_color.9.png"), want.colouredPad)
            << index;
        // The button's own picture follows the coin icon, not the item's pad: a price stands on
        // white, while EQUIP and EQUIPED both stand on colour.
        EXPECT_EQ(b->getRendererNormal()->getSpriteFrame(),
                  frame(want.coin ? "ui_pad_white.9.png" : "ui_pad_color.9.png"))
            << index;
    }

    RoleSkinLayer* shop = nullptr;
};

const engine::Color3B kWhite = engine::Color3B::white();
const engine::Color3B kGrey = engine::Color3B::gray();
const engine::Color3B kOrange = engine::Color3B::orange();

TEST_F(RoleSkinTest, EachItemShowsWhetherItIsForSaleTooDearOwnedOrWorn) {
    user()->setOwnedSkin(2, 1);
    // 300 coins match the price of skin 1 exactly, which must count as enough, while skin 3 at
    // 1000 stays out of reach.
    open(300);
    ASSERT_EQ(shop->getListView()->getItems().size(), 7u);
    expectLook(0, {"EQUIPED", true, kWhite, false, true});
    expectLook(1, {"300", true, kWhite, true, false});
    expectLook(2, {"EQUIP", true, kOrange, false, false});
    expectLook(3, {"1000", false, kGrey, true, false});
}

TEST_F(RoleSkinTest, BuyingWithExactlyEnoughCoinsEquipsTheSkinAndGreysWhatIsNowTooDear) {
    open(600);
    expectLook(1, {"300", true, kWhite, true, false});
    tap(button(2));
    EXPECT_EQ(user()->getCoin(), 0);
    EXPECT_EQ(user()->getCurSkin(), 2);
    EXPECT_EQ(user()->getOwnedSkin(2), 1);
    expectLook(0, {"EQUIP", true, kOrange, false, false});
    // This item was not tapped, but 600 - 600 leaves 0 coins, so its price of 300 must turn grey
    // at once.
    expectLook(1, {"300", false, kGrey, true, false});
    expectLook(2, {"EQUIPED", true, kWhite, false, true});

    UserData* after = reload();
    EXPECT_EQ(after->getCoin(), 0);
    EXPECT_EQ(after->getCurSkin(), 2);
    EXPECT_EQ(after->getOwnedSkin(2), 1);
}

TEST_F(RoleSkinTest, EquippingAnOwnedSkinSwapsTheWornMarkAndCostsNothing) {
    user()->setOwnedSkin(3, 1);
    // 50 coins could not pay the 1000 for skin 3, so the tap works only because the skin is
    // already owned.
    open(50);
    tap(button(3));
    EXPECT_EQ(user()->getCurSkin(), 3);
    EXPECT_EQ(user()->getCoin(), 50);
    expectLook(0, {"EQUIP", true, kOrange, false, false});
    expectLook(3, {"EQUIPED", true, kWhite, false, true});
    tap(button(0));
    expectLook(0, {"EQUIPED", true, kWhite, false, true});
    expectLook(3, {"EQUIP", true, kOrange, false, false});
    EXPECT_EQ(reload()->getCurSkin(), 0);
}

TEST_F(RoleSkinTest, PressingTheWornSkinSavesAndRedrawsNothing) {
    // With 5000 coins, a lack of money cannot be why nothing happens.
    open(5000);
    // A mark the shop would wipe out if it redrew the item.
    pad(0)->setSpriteFrame(frame("ui_pad_white.9.png"));
    tap(button(0));
    EXPECT_EQ(pad(0)->getSpriteFrame(), frame("ui_pad_white.9.png"));
    // Setting the coins in open() writes nothing by itself, so either key would appear only
    // through a save made by the shop.
    EXPECT_FALSE(settings.store()->hasKey("tank_db_curSkin"));
    EXPECT_FALSE(settings.store()->hasKey("tank_db_coin"));
}

TEST_F(RoleSkinTest, OpeningScrollsTheWornSkinToTheLeftEdgeAsFarAsTheListGoes) {
    // An x of 0 is the start of the list. Skins 1 and 6 both stop at -280, the end of the
    // scrolling range, so skin 6 cannot come all the way to the left edge.
    struct Case {
        int skin;
        float innerX;
    } cases[] = {{0, 0}, {1, -280}, {6, -280}};
    for (const Case& c : cases) {
        user()->setOwnedSkin(c.skin, 1);
        user()->setCurSkin(c.skin);
        open(0);
        EXPECT_EQ(shop->getListView()->getInnerContainerPosition().x, c.innerX) << c.skin;
        shop->removeFromParent();
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/KillAtEveryWrite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/menus/MenuFixture.h"
#include "menus/BulletShopLayer.h"
#include "menus/RoleSkinLayer.h"

namespace {

// What a purchase changes, as the store holds it.
struct Holdings {
    int coins;
    int shells;
    int skin;
    int ownsSkin1;

    bool operator==(const Holdings& other) const {
        return coins == other.coins && shells == other.shells && skin == other.skin &&
               ownsSkin1 == other.ownsSkin1;
    }
};

std::ostream& operator<<(std::ostream& out, const Holdings& h) {
    return out << h.coins << " coins, " << h.shells << " explosive shells, skin " << h.skin
               << (h.ownsSkin1 ? ", skin 1 owned" : ", skin 1 not owned");
}

class PurchaseCrashTest : public MenuTest {
protected:
    Holdings stored() {
        UserData* user = reload();
        return {user->getCoin(), user->getBulletCount(BULLET_BOOM), user->getCurSkin(),
                user->getOwnedSkin(1)};
    }
    // The shop's first item is one explosive shell at 10 coins; the skin shop's second is
    // skin 1 at 300.
    static void buy(engine::Node* shop, engine::ui::ListView* list, int item) {
        auto* button =
            static_cast<engine::ui::Button*>(list->getItem(item)->getChildByName("item_button"));
        tap(button);
        EXPECT_NE(shop->getParent(), nullptr);
    }
};

// A crash at any write of a purchase leaves the coins and the goods as they were before it or
// as they are after it, never coins spent on nothing or goods had for nothing.
TEST_F(PurchaseCrashTest, AProcessKilledAtAnyWriteOfAPurchaseKeepsTheOldStateOrTheNew) {
    struct Case {
        const char* shop;
        Holdings before, after;
        std::function<void()> purchase;
    } cases[] = {
        {"ammunition",
         {100, 0, 0, 0},
         {90, 1, 0, 0},
         [this] {
             BulletShopLayer* shop = BulletShopLayer::create();
             scene->addChild(shop);
             buy(shop, shop->getListView(), 0);
         }},
        {"skins",
         {300, 0, 0, 0},
         {0, 0, 1, 1},
         [this] {
             RoleSkinLayer* shop = RoleSkinLayer::create();
             scene->addChild(shop);
             buy(shop, shop->getListView(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shop);
        const int kills = killAtEveryWrite(
            [&] {
                UserData* user = reload();
                user->setCoin(c.before.coins);
                user->setBulletCount(BULLET_BOOM, c.before.shells);
                user->setCurSkin(c.before.skin);
                user->setOwnedSkin(1, c.before.ownsSkin1);
                user->saveCoinAndSkinData();
                user->saveBulletCount();
                ASSERT_EQ(stored(), c.before);
                settings.reopen();
            },
            [&] { settings.store()->hasKey("tank_db_coin"); }, [&] { c.purchase(); },
            [&](bool killed) {
                const Holdings now = stored();
                if (killed) {
                    EXPECT_TRUE(now == c.before || now == c.after) << now;
                } else {
                    EXPECT_EQ(now, c.after);
                }
            });
        EXPECT_GT(kills, 1) << "the purchase never reached the disk";
    }
}

}  // namespace

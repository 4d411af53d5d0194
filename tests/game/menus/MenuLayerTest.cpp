/*
 * Checks what the menus opened from the home scene have in common: the way back, the coin pad of
 * the two shops, and keys that must do nothing. Tables of small functions create the menus, so one
 * test body runs over them all. A menu is added to the running scene before it gets a tap or a
 * key, and a change of scene is read after the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/NodeBoxes.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "menus/RoleSkinLayer.h"

namespace {

struct MenuCase {
    const char* name;
    // Returns the shared base type, so the loop can reach the back button without knowing which
    // menu it has.
    std::function<MenuLayer*()> create;
};

const MenuCase kMenus[] = {
    {"bullet shop", [] { return BulletShopLayer::create(); }},
    {"skin shop", [] { return RoleSkinLayer::create(); }},
    {"stage selection", [] { return LevelSelectLayer::create(); }},
};

template <class Menu>
Menu* opened(Menu* menu) {
    // Hands back the concrete type, because the callers need the shop's own getCoinLabel after the
    // menu has been added.
    engine::Director::getInstance()->getRunningScene()->addChild(menu);
    return menu;
}

TEST_F(MenuTest, EveryMenuGoesBackToANewHomeSceneByItsButtonAndByTheBackKey) {
    for (const MenuCase& menu : kMenus) {
        for (bool byKey : {false, true}) {
            // The round before ended in a fade to the home scene, so each round starts on a scene
            // of its own, and the step makes it the running one.
            engine::Scene* own = engine::Scene::create();
            director()->replaceScene(own);
            step(1);
            MenuLayer* layer = menu.create();
            ASSERT_NE(layer, nullptr) << menu.name;
            own->addChild(layer);
            if (byKey) {
                // The fixture's key sends a release and no press, so the menu must react when the
                // key comes up.
                key(engine::KeyCode::BACK);
            } else {
                tap(layer->getBackButton());
            }
            EXPECT_NE(sceneFadingIn<HomeScene>(), nullptr) << menu.name << (byKey ? " key" : "");
        }
    }
}

// The coin pad's number, short or long, shows inside the pad, off its border and clear of
// the coin beside it.
TEST_F(MenuTest, TheCoinCountSitsInsideItsPadClearOfTheCoin) {
    const struct {
        const char* name;
        std::function<engine::Label*()> open;
    } shops[] = {
        {"bullet shop", [] { return opened(BulletShopLayer::create())->getCoinLabel(); }},
        {"skin shop", [] { return opened(RoleSkinLayer::create())->getCoinLabel(); }},
    };
    constexpr float kBorder = 6;  // the pad's drawn rim, with a little air
    constexpr float kGap = 4;
    for (const auto& shop : shops) {
        // The shortest number, a middling one and eight digits, which would be the first to run
        // out of the pad or into the coin.
        for (int coins : {0, 740, 99999999}) {
            SCOPED_TRACE(std::string(shop.name) + " " + std::to_string(coins));
            user()->setCoin(coins);
            engine::Label* label = shop.open();
            ASSERT_NE(label, nullptr);
            ASSERT_EQ(label->getString(), std::to_string(coins));
            engine::Node* pad = label->getParent();
            engine::Rect padBox = worldBox(pad);
            // Takes the border off on both sides: a pad 200 wide leaves 188 for the figures.
            const engine::Rect inner(padBox.getMinX() + kBorder, padBox.getMinY() + kBorder,
                                     padBox.size.width - 2 * kBorder,
                                     padBox.size.height - 2 * kBorder);
            const engine::Rect figures = glyphBox(label);
            EXPECT_TRUE(inside(figures, inner))
                << "figures " << figures.getMinY() << ".." << figures.getMaxY() << " in pad "
                << padBox.getMinY() << ".." << padBox.getMaxY();
            for (engine::Node* child : pad->getChildren()) {
                if (child != label) {
                    // Whatever else lies on the pad must end at least kGap to the left of the
                    // first figure.
                    EXPECT_GE(figures.getMinX(), worldBox(child).getMaxX() + kGap);
                }
            }
            // Takes the pad's parent off the scene, so the next count is not opened on top of it.
            pad->getParent()->removeFromParent();
        }
    }
}

TEST_F(MenuTest, OtherKeysStayInTheMenu) {
    scene->addChild(LevelSelectLayer::create());
    key(engine::KeyCode::SPACE);
    // A wrongly started change of scene would show after this frame.
    step(1);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

}  // namespace

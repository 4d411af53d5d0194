#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "game/menus/MenuFixture.h"
#include "menus/BulletShopLayer.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "menus/RoleSkinLayer.h"

namespace {

struct MenuCase {
    const char* name;
    std::function<MenuLayer*()> create;
};

const MenuCase kMenus[] = {
    {"bullet shop", [] { return BulletShopLayer::create(); }},
    {"skin shop", [] { return RoleSkinLayer::create(); }},
    {"stage selection", [] { return LevelSelectLayer::create(); }},
};

TEST_F(MenuTest, EveryMenuGoesBackToANewHomeSceneByItsButtonAndByTheBackKey) {
    for (const MenuCase& menu : kMenus) {
        for (bool byKey : {false, true}) {
            engine::Scene* own = engine::Scene::create();
            director()->replaceScene(own);
            step(1);
            MenuLayer* layer = menu.create();
            ASSERT_NE(layer, nullptr) << menu.name;
            own->addChild(layer);
            if (byKey) {
                key(engine::KeyCode::BACK);
            } else {
                tap(layer->getBackButton());
            }
            EXPECT_NE(sceneFadingIn<HomeScene>(), nullptr) << menu.name << (byKey ? " key" : "");
        }
    }
}

TEST_F(MenuTest, OtherKeysStayInTheMenu) {
    scene->addChild(LevelSelectLayer::create());
    key(engine::KeyCode::SPACE);
    step(1);
    EXPECT_EQ(director()->getRunningScene(), scene);
}

}  // namespace

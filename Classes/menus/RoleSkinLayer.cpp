/*
 * Fills a horizontal list with one item per skin and lets the player buy or equip from it.
 * createSkinItem builds the fixed parts of an item, and updateRoleItem gives it the look that fits
 * the coins, the owned skins and the current skin in UserData. A click finds its row through the
 * button's tag, changes UserData, saves, and then refreshes the items and the coin label. The row
 * index ties it together: it is the list position, the button tag and the key into the skin table.
 */
#include "menus/RoleSkinLayer.h"

#include <string>

#include "data/DataManager.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

const Size kItemSize(280, 520);
const Size kPadSize(240, 260);
const Size kButtonSize(240, 70);
// The view shows 1680 / 280 = 6 items at once, and the inner width below holds 1960 / 280 = 7. A
// change in the number of skins or the item width has to be carried over to both.
const Size kListSize(1680, 520);
const Size kListInner(1960, 520);
const char* const kWhitePad = "ui_pad_white.9.png";
const char* const kColourPad = "ui_pad_color.9.png";
// White titles vanish on the pale pad, so a price is written dark.
const engine::Color3B kPriceText(70, 50, 30);

}  // namespace

// A layer whose init fails is deleted and null returned. Otherwise it is autoreleased, so the
// caller must add it to a parent soon to keep it.
RoleSkinLayer* RoleSkinLayer::create() {
    auto* layer = new RoleSkinLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

RoleSkinLayer::~RoleSkinLayer() = default;

bool RoleSkinLayer::init() {
    if (!initMenu("skin select")) {
        return false;
    }
    _coinLabel = addCoinPad();
    _listView = engine::ui::ListView::create();
    addScrollView(_listView, true, kListSize, visibleCentre());
    const unsigned rows = DataManager::getInstance()->getSkinPropertyCount();
    for (unsigned i = 0; i < rows; ++i) {
        _listView->pushBackCustomItem(createSkinItem(static_cast<int>(i)));
    }
    _listView->setInnerContainerSize(kListInner);
    return true;
}

void RoleSkinLayer::onEnter() {
    MenuLayer::onEnter();
    const int index =
        DataManager::getInstance()->getSkinIndexBySkinResID(UserData::getInstance()->getCurSkin());
    // A negative index means that the current skin has no row; the list then stays where it is.
    if (index >= 0) {
        _listView->jumpToItem(static_cast<size_t>(index), Vec2(0, 0), Vec2(0, 0.5f));
    }
}

Widget* RoleSkinLayer::createSkinItem(int index) {
    const _SkinProperty* skin = DataManager::getInstance()->getSkinProperty(index);
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(kItemSize);
    engine::Scale9Sprite* pad =
        engine::Scale9Sprite::createWithSpriteFrameName(kWhitePad, menu::kPadInsets);
    if (pad != nullptr) {
        pad->setContentSize(kPadSize);
        // In an item of 280 x 520 the pad covers x 20 to 260 and y 210 to 470; the button further
        // down covers y 45 to 115.
        pad->setPosition(Vec2(140, 340));
        // updateRoleItem finds the pad and the button by these names, so they must match there.
        pad->setName("item_bg");
        item->addChild(pad);
        // Without a row the id falls back to 0 and the item is still built. Id 3, for example,
        // asks for the frame "tank_skin_3_4_1.png".
        const int resId = skin != nullptr ? skin->skinResID : 0;
        menu::addFrame(pad, "tank_skin_" + std::to_string(resId) + "_4_1.png",
                       Vec2(kPadSize.width / 2, kPadSize.height / 2));
    }
    Button* button = menu::createPadButton(kWhitePad, kButtonSize, index);
    button->setPosition(Vec2(140, 80));
    button->setName("item_button");
    button->setTitleFontName(menu::kFontTrueType);
    button->setTitleFontSize(36);
    button->addClickEventListener([this](engine::Ref* sender) { onItemClickCallback(sender); });
    if (engine::Sprite* coin =
            menu::addFrame(button, "game_coin_1.png", Vec2(30, kButtonSize.height / 2))) {
        coin->setTag(kCoinIconTag);
    }
    item->addChild(button);
    // Comes last, since it looks up the children added above.
    updateRoleItem(item, index);
    return item;
}

// The look is worked out afresh from UserData and the skin table, so the same code serves a new
// item and a refresh. A missing row or button leaves the rest as it is.
void RoleSkinLayer::updateRoleItem(engine::Node* item, int index) {
    const _SkinProperty* skin = DataManager::getInstance()->getSkinProperty(index);
    if (skin == nullptr) {
        return;
    }
    UserData* user = UserData::getInstance();
    const bool owned = user->getOwnedSkin(skin->skinResID) >= 1;
    const bool current = user->getCurSkin() == skin->skinResID;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();

    if (auto* pad = dynamic_cast<engine::Scale9Sprite*>(item->getChildByName("item_bg"))) {
        if (engine::SpriteFrame* frame =
                frames->getSpriteFrameByName(current ? kColourPad : kWhitePad)) {
            pad->setSpriteFrame(frame);
        }
        // Set again after the frame change, so that the pad keeps its 240 x 260 whatever the new
        // frame brings along.
        pad->setContentSize(kPadSize);
    }
    auto* button = dynamic_cast<Button*>(item->getChildByName("item_button"));
    if (button == nullptr) {
        return;
    }
    // The button first goes back to a neutral state, because the item may have looked different
    // before: one just bought must lose its coin icon, and one that was grey must become
    // pressable.
    button->setEnabled(true);
    button->setColor(engine::Color3B::white());
    engine::Node* coin = button->getChildByTag(kCoinIconTag);
    if (coin != nullptr) {
        coin->setVisible(false);
    }
    if (!owned) {
        button->loadTextureNormal(kWhitePad, engine::ui::TextureResType::PLIST);
        button->setTitleText(std::to_string(skin->price));
        button->setTitleColor(kPriceText);
        if (coin != nullptr) {
            coin->setVisible(true);
        }
        // The exact price is enough: with 500 coins a skin at 500 stays enabled and one at 501
        // turns grey. onItemClickCallback applies the same limit.
        if (user->getCoin() < skin->price) {
            button->setColor(engine::Color3B::gray());
            button->setEnabled(false);
        }
    } else {
        button->loadTextureNormal(kColourPad, engine::ui::TextureResType::PLIST);
        button->setTitleColor(engine::Color3B::white());
        if (current) {
            button->setTitleText("EQUIPED");
        } else {
            button->setTitleText("EQUIP");
            button->setColor(engine::Color3B::orange());
        }
    }
    // Stretching, insets and size are applied after the texture is loaded, so they hold for
    // whichever pad was chosen.
    button->setScale9Enabled(true);
    button->setCapInsets(menu::kPadInsets);
    button->setContentSize(Size(kPadSize.width, kButtonSize.height));
}

// One click can alter several items: the new current skin, the one worn before, and others that
// the remaining coins no longer pay for. That is why the list is gone through and not just the
// pressed item.
void RoleSkinLayer::updateRoleList() {
    // Only the first seven items are refreshed: the save store knows seven skins.
    constexpr size_t kRefreshed = kSkinCount;
    const auto& items = _listView->getItems();
    for (size_t i = 0; i < items.size() && i < kRefreshed; ++i) {
        updateRoleItem(items.at(i), static_cast<int>(i));
    }
}

void RoleSkinLayer::onItemClickCallback(engine::Ref* sender) {
    if (_clickTag >= 1) {
        return;
    }
    const int index = static_cast<Widget*>(sender)->getTag();
    engine::log("onItemClickCallback  tag = %d", index);
    playButtonSound();
    const _SkinProperty* skin = DataManager::getInstance()->getSkinProperty(index);
    if (skin == nullptr) {
        return;
    }
    UserData* user = UserData::getInstance();
    const int resId = skin->skinResID;
    if (user->getOwnedSkin(resId) >= 1) {
        // The skin is already worn, so nothing has changed and saving and refreshing are skipped.
        if (user->getCurSkin() == resId) {
            return;
        }
        user->setCurSkin(resId);
    } else if (user->getCoin() >= skin->price) {
        // With 800 coins and a price of 500 the player keeps 300, and the skin is both worn and
        // owned. With too few coins neither branch runs and UserData stays as it was.
        user->addCoin(-skin->price);
        user->setCurSkin(resId);
        user->setOwnedSkin(resId, 1);
    }
    // Saved after the changes above, so that coins, current skin and ownership go out together.
    user->saveCoinAndSkinData();
    updateRoleList();
    // addCoinPad may have returned null, and the shop works without the label.
    if (_coinLabel != nullptr) {
        _coinLabel->setString(std::to_string(user->getCoin()));
    }
}

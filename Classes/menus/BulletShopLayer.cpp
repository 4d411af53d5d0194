/*
 * Sells bullets for coins in a horizontal list, one item for each entry of a fixed table. An
 * item's index ties everything together: it is the tag of its buttons and the key to its quantity,
 * its price and its place in the list. Holding plus or minus changes the quantity through a
 * scheduled step, and each change refreshes the prices and the buy buttons. Buying takes the
 * coins, adds the bullets, saves both and then renews the list and the counters. init must create
 * the list and its items before the first refresh.
 */
#include "menus/BulletShopLayer.h"

#include <string>

#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "menus/MenuButton.h"

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

struct ShopItem {
    EBulletType type;
    int unitPrice;
    const char* shopPicture;
    const char* rowPicture;
    // The column of flight pictures above the tank: how many, how far above the tank the first
    // one sits, the step between them, and whether each step shows a pair side by side.
    int rowCount;
    // Both distances are measured upwards from the top of the tank picture, not from the pad.
    float rowStart;
    float rowStep;
    bool pairs;
};

// The order here is the order of the list items, the quantities and the owned counters, so a new
// entry must keep them aligned.
const ShopItem kItems[BulletShopLayer::kItemCount] = {
    {BULLET_BOOM, 10, "b_boom.png", "b_game_boom.png", 3, 40, 80, false},
    {BULLET_DOUBLE, 20, "b_double.png", "b_game_double.png", 3, 40, 70, true},
    {BULLET_LASER, 30, "b_laser.png", "b_game_laser.png", 2, 60, 120, false},
};

const Size kItemSize(480, 650);
const Size kItemPadSize(320, 360);
// The list shows 1440 / 480 = 3 items at once; the inner width of 3360 is seven item widths.
const Size kListSize(1440, 650);
const Size kListInner(3360, 650);
const char* const kRepeatKey = "updateBuyNum";

// The item pad's centre and edges, in the item's coordinates.
constexpr float kPadX = 240;
// The centre at 470 plus half the pad's height, 180, gives 650, so the pad touches the item's top
// edge. The edges below come to 80, 400 and 290 and repeat half of kItemPadSize by hand, so a new
// pad size must be carried over to them.
constexpr float kPadY = 650 - 180;
constexpr float kPadLeft = kPadX - 160;
constexpr float kPadRight = kPadX + 160;
constexpr float kPadBottom = kPadY - 180;

engine::Scale9Sprite* addPad(engine::Node* parent, const char* frame, const Size& size,
                             const Vec2& centre) {
    engine::Scale9Sprite* pad =
        engine::Scale9Sprite::createWithSpriteFrameName(frame, menu::kPadInsets);
    if (pad != nullptr) {
        pad->setContentSize(size);
        pad->setPosition(centre);
        parent->addChild(pad);
    }
    return pad;
}

}  // namespace

// Returns null when init fails; the layer is then deleted here, as it has not been handed to the
// autorelease pool.
BulletShopLayer* BulletShopLayer::create() {
    auto* layer = new BulletShopLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

BulletShopLayer::~BulletShopLayer() = default;

bool BulletShopLayer::init() {
    if (!initMenu("")) {
        return false;
    }
    _isAdding = true;
    _selectedIndex = 0;
    // Quantities start at the minimum before any price is worked out, since getPrice multiplies by
    // them.
    for (int& count : _buyCounts) {
        count = kMinQuantity;
    }
    _coinLabel = addCoinPad();
    addOwnedRow();

    _listView = engine::ui::ListView::create();
    addScrollView(_listView, true, kListSize, visibleCentre());
    for (int i = 0; i < kItemCount; ++i) {
        _listView->pushBackCustomItem(createBulletItem(i));
    }
    _listView->setInnerContainerSize(kListInner);
    // Needs all items in the list; it sets the first prices and disables what the player cannot
    // afford from the start.
    updateBulletList();
    return true;
}

void BulletShopLayer::addOwnedRow() {
    Button* back = getBackButton();
    const Size backSize = back->getContentSize();
    // Takes the button's right edge and vertical middle, which is correct for a button anchored at
    // its top left corner.
    const float x0 = back->getPositionX() + backSize.width + 50;
    const float y = back->getPositionY() - backSize.height / 2;
    UserData* user = UserData::getInstance();
    for (int k = 0; k < kItemCount; ++k) {
        engine::Sprite* picture =
            menu::addFrame(this, kItems[k].shopPicture, Vec2(x0 + 180 * k, y), 1);
        engine::Node* holder = picture != nullptr ? static_cast<engine::Node*>(picture) : this;
        const float width = picture != nullptr ? picture->getContentSize().width : 0;
        engine::Label* owned = menu::addBitmapLabel(
            holder, menu::kFontBitmap, std::to_string(user->getBulletCount(kItems[k].type)),
            Vec2(width, 0), 0.6f);
        if (owned != nullptr) {
            // Anchored at its own lower left corner, the count starts at the picture's lower right
            // corner and grows to the right with more digits.
            owned->setAnchorPoint(Vec2(0, 0));
            _ownedLabels.pushBack(owned);
        }
    }
}

Widget* BulletShopLayer::createBulletItem(int index) {
    engine::ui::Layout* item = engine::ui::Layout::create();
    item->setContentSize(kItemSize);
    if (engine::Scale9Sprite* pad =
            addPad(item, "ui_pad_white.9.png", kItemPadSize, Vec2(kPadX, kPadY))) {
        // Children named here and in the row builders are looked up by name later:
        // updateBulletItem uses "item_button" and "lbPriceNum", updateBuyNum uses "lbNum".
        // Renaming one would silently stop its updates.
        pad->setName("item_bg");
    }
    addItemPictures(item, index);
    addItemQuantityRow(item, index);
    addItemPriceRow(item, index);

    Button* buy = MenuButton::create(index, "ui_btn_buy.png", engine::ui::TextureResType::PLIST,
                                     [this](engine::Ref* sender) { onItemClickCallback(sender); });
    buy->setName("item_button");
    buy->setPosition(Vec2(kPadX, 40));
    item->addChild(buy);
    return item;
}

void BulletShopLayer::addItemPictures(engine::Node* item, int index) {
    const ShopItem& shop = kItems[index];
    const std::string tankFrame =
        "tank_skin_" + std::to_string(UserData::getInstance()->getCurSkin()) + "_2_1.png";
    // Starts at the tank's foot, 290 + 20 = 310, and keeps that value if the tank picture is
    // missing, so the bullets are still placed.
    float tankTop = kPadBottom + 20;
    if (engine::Sprite* tank = menu::addFrame(item, tankFrame, Vec2(kPadX, kPadBottom + 20))) {
        tank->setAnchorPoint(Vec2(0.5f, 0));
        tankTop += tank->getContentSize().height;
    }
    if (engine::Sprite* icon =
            menu::addFrame(item, shop.shopPicture, Vec2(kPadRight - 10, kItemSize.height - 10))) {
        icon->setAnchorPoint(Vec2(1, 1));
    }
    for (int i = 0; i < shop.rowCount; ++i) {
        // For a tank 100 high the top is at 410, and BULLET_BOOM's pictures stand at 450, 530 and
        // 610.
        const float y = tankTop + shop.rowStart + shop.rowStep * i;
        if (shop.pairs) {
            // Pairs sit 30 to either side of the centre, at x 210 and 270.
            menu::addFrame(item, shop.rowPicture, Vec2(kPadX - 30, y));
            menu::addFrame(item, shop.rowPicture, Vec2(kPadX + 30, y));
        } else {
            menu::addFrame(item, shop.rowPicture, Vec2(kPadX, y));
        }
    }
}

void BulletShopLayer::addItemQuantityRow(engine::Node* item, int index) {
    constexpr float y = 220;
    // No click callback is passed: holding the button needs both the start and the end of a touch,
    // which the listener below receives.
    Button* minus = MenuButton::create(index, "ui_btn_subtract.png",
                                       engine::ui::TextureResType::PLIST, nullptr);
    minus->setPosition(Vec2(kPadLeft, y));
    minus->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onSubtractTouchCallback(sender, type);
    });
    item->addChild(minus);
    Button* plus =
        MenuButton::create(index, "ui_btn_add.png", engine::ui::TextureResType::PLIST, nullptr);
    plus->setPosition(Vec2(kPadRight, y));
    plus->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onAddTouchCallback(sender, type);
    });
    item->addChild(plus);
    addPad(item, "ui_pad_color.9.png", Size(130, 70), Vec2(kPadX, y));
    if (engine::Label* quantity =
            menu::addBitmapLabel(item, menu::kFontBitmap, "1", Vec2(kPadX, y - 5), 0.5f)) {
        quantity->setName("lbNum");
    }
}

void BulletShopLayer::addItemPriceRow(engine::Node* item, int index) {
    constexpr float y = 130;
    if (engine::Scale9Sprite* pad =
            addPad(item, "ui_pad_color.9.png", Size(kItemPadSize.width, 70), Vec2(kPadX, y))) {
        menu::addFrame(pad, "game_coin_1.png", Vec2(30, pad->getContentSize().height / 2));
    }
    if (engine::Label* price =
            menu::addBitmapLabel(item, menu::kFontBitmap, std::to_string(kItems[index].unitPrice),
                                 Vec2(370, y - 5), 0.5f)) {
        // Anchored on its right, the price ends at 370, 30 inside the pad's right edge at 400, and
        // longer numbers grow to the left, towards the coin.
        price->setAnchorPoint(Vec2(1, 0.5f));
        price->setName("lbPriceNum");
    }
}

int BulletShopLayer::getPrice(int index) const {
    // Three of BULLET_DOUBLE cost 3 * 20 = 60.
    return _buyCounts[index] * kItems[index].unitPrice;
}

void BulletShopLayer::onAddTouchCallback(engine::Ref* sender, Widget::TouchEventType type) {
    onQuantityTouch(sender, type, true);
}

void BulletShopLayer::onSubtractTouchCallback(engine::Ref* sender, Widget::TouchEventType type) {
    onQuantityTouch(sender, type, false);
}

// A press only records the item and direction and starts the repeating step; the release stops it
// and makes one more step. A short tap therefore changes the quantity by one, and a hold lasting
// three repeats changes it by four, within the limits.
void BulletShopLayer::onQuantityTouch(engine::Ref* sender, Widget::TouchEventType type,
                                      bool adding) {
    if (_clickTag > 0) {
        return;
    }
    playButtonSound();
    switch (type) {
        case Widget::TouchEventType::BEGAN: {
            const int tag = static_cast<Widget*>(sender)->getTag();
            // The tag indexes the quantities and the item table, so it is checked before being
            // stored as the selection.
            if (tag < 0 || tag >= kItemCount) {
                return;
            }
            _selectedIndex = tag;
            _isAdding = adding;
            // Drops a repeat still running under the same key, so that two never count at once.
            unschedule(kRepeatKey);
            schedule([this](float dt) { updateBuyNum(dt); }, kRepeatSeconds, kRepeatKey);
            break;
        }
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            unschedule(kRepeatKey);
            updateBuyNum(0);
            break;
        case Widget::TouchEventType::MOVED:
            break;
    }
}

// Makes one step for each call and ignores the elapsed time, which is why the release can pass 0.
// At either limit it returns before touching the labels, as nothing has changed.
void BulletShopLayer::updateBuyNum(float) {
    int& quantity = _buyCounts[_selectedIndex];
    if (_isAdding) {
        if (quantity >= kMaxQuantity) {
            return;
        }
        ++quantity;
    } else {
        if (quantity <= kMinQuantity) {
            return;
        }
        --quantity;
    }
    if (Widget* item = _listView->getItem(_selectedIndex)) {
        if (auto* label = dynamic_cast<engine::Label*>(item->getChildByName("lbNum"))) {
            label->setString(std::to_string(quantity));
        }
    }
    // The new quantity changes the price, and with it whether the item can still be bought.
    updateBulletList();
}

void BulletShopLayer::updateBulletItem(engine::Node* item, int index) {
    const int price = getPrice(index);
    if (auto* label = dynamic_cast<engine::Label*>(item->getChildByName("lbPriceNum"))) {
        label->setString(std::to_string(price));
    }
    if (auto* buy = dynamic_cast<Button*>(item->getChildByName("item_button"))) {
        // Having exactly the price is enough: 20 coins buy one BULLET_DOUBLE.
        const bool affordable = UserData::getInstance()->getCoin() >= price;
        buy->setEnabled(affordable);
        buy->setColor(affordable ? engine::Color3B::white() : engine::Color3B::gray());
    }
}

void BulletShopLayer::updateBulletList() {
    // Only the first seven items are ever refreshed; the shop has three.
    constexpr size_t kRefreshed = 7;
    const auto& items = _listView->getItems();
    // Stops at the shortest of three bounds; kItemCount keeps the index inside the price table
    // even if the list held more items.
    for (size_t i = 0; i < items.size() && i < kRefreshed && i < kItemCount; ++i) {
        updateBulletItem(items.at(i), static_cast<int>(i));
    }
}

void BulletShopLayer::onItemClickCallback(engine::Ref* sender) {
    if (_clickTag >= 1) {
        return;
    }
    const int index = static_cast<Widget*>(sender)->getTag();
    engine::log("onItemClickCallback  tag = %d", index);
    playButtonSound();
    if (index < 0 || index >= kItemCount) {
        return;
    }
    UserData* user = UserData::getInstance();
    // Worked out once, so the amount checked is the amount taken. The coins are compared again
    // here and do not rely on the button's state alone.
    const int cost = getPrice(index);
    if (user->getCoin() < cost) {
        return;
    }
    user->addCoin(-cost);
    user->addBulletCount(kItems[index].type, _buyCounts[index]);
    // Coins and bullets are written within one saveTogether call, after both values have changed
    // in memory.
    user->saveTogether([user] {
        user->saveCoin();
        user->saveBulletCount();
    });
    // Fewer coins can put the other items out of reach too, so the whole list is refreshed. The
    // chosen quantity stays as it was, ready for another purchase.
    updateBulletList();
    refreshCounters();
}

void BulletShopLayer::refreshCounters() {
    UserData* user = UserData::getInstance();
    if (_coinLabel != nullptr) {
        _coinLabel->setString(std::to_string(user->getCoin()));
    }
    for (size_t k = 0; k < _ownedLabels.size(); ++k) {
        // Label k is paired with table entry k, following the order in which addOwnedRow stored
        // them.
        _ownedLabels.at(k)->setString(std::to_string(user->getBulletCount(kItems[k].type)));
    }
}

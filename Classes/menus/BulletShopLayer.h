#pragma once

#include "engine/base/Vector.h"
#include "engine/ui/Widget.h"
#include "menus/MenuLayer.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

// The shop of the three special kinds of ammunition: each item has a quantity that the plus
// and minus buttons change (repeating while held) and a buy button priced at the quantity
// times the item's unit price, greyed while the player's coins fall short.
class BulletShopLayer : public MenuLayer {
public:
    static constexpr int kItemCount = 3;
    static constexpr int kMinQuantity = 1;
    static constexpr int kMaxQuantity = 9999;
    // Seconds between two quantity steps while a plus or minus button is held.
    static constexpr float kRepeatSeconds = 0.1f;

    static BulletShopLayer* create();
    ~BulletShopLayer() override;
    bool init() override;

    engine::ui::Widget* createBulletItem(int index);
    void updateBuyNum(float dt);
    void onAddTouchCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onSubtractTouchCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onItemClickCallback(engine::Ref* sender);
    void updateBulletItem(engine::Node* item, int index);
    void updateBulletList();

    // The price of the item's selected quantity.
    int getPrice(int index) const;
    int getBuyCount(int index) const { return _buyCounts[index]; }
    engine::ui::ListView* getListView() const { return _listView; }
    engine::Label* getCoinLabel() const { return _coinLabel; }
    // The owned ammunition shown for item k; null past the row.
    engine::Label* getOwnedLabel(int k) const {
        return k >= 0 && k < static_cast<int>(_ownedLabels.size()) ? _ownedLabels.at(k) : nullptr;
    }

private:
    BulletShopLayer() = default;

    void onQuantityTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type, bool adding);
    void addItemQuantityRow(engine::Node* item, int index);
    void addItemPriceRow(engine::Node* item, int index);
    void addItemPictures(engine::Node* item, int index);
    void addOwnedRow();
    void refreshCounters();

    engine::ui::ListView* _listView = nullptr;
    engine::Label* _coinLabel = nullptr;
    engine::Vector<engine::Label*> _ownedLabels;
    int _selectedIndex = 0;
    int _buyCounts[kItemCount] = {1, 1, 1};
    bool _isAdding = true;
};

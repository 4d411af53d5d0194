#pragma once

#include "menus/MenuLayer.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

// The skin shop: one item per row of the skin table, each showing the tank in that skin and
// one button that buys the skin (which also equips it), equips an owned one, or marks the one
// the player's tank wears.
class RoleSkinLayer : public MenuLayer {
public:
    // The button's coin icon.
    static constexpr int kCoinIconTag = 10086;

    static RoleSkinLayer* create();
    ~RoleSkinLayer() override;
    bool init() override;
    // Scrolls the list so that the current skin's item starts at the view's left edge.
    void onEnter() override;

    engine::ui::Widget* createSkinItem(int index);
    void onItemClickCallback(engine::Ref* sender);
    void updateRoleItem(engine::Node* item, int index);
    void updateRoleList();

    engine::ui::ListView* getListView() const { return _listView; }
    engine::Label* getCoinLabel() const { return _coinLabel; }

private:
    RoleSkinLayer() = default;

    engine::ui::ListView* _listView = nullptr;
    engine::Label* _coinLabel = nullptr;
};

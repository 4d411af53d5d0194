#pragma once

#include "menus/MenuLayer.h"

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

// The stage selection of level mode: a scrolling grid of the forty stages, five to a row,
// showing which are unlocked, the best medal of each and a coin on every award stage. Choosing
// an unlocked stage makes it the current one and opens its battle through the loading scene;
// only the first choice counts.
class LevelSelectLayer : public MenuLayer {
public:
    static constexpr int kColumns = 5;
    static constexpr float kCell = 280;  // an item's width and height
    static constexpr float kButtonSide = 239;

    static LevelSelectLayer* create();
    ~LevelSelectLayer() override;
    bool init() override;
    // Scrolls to the current stage's row.
    void onEnter() override;

    engine::ui::Widget* createStageItem(int stage);
    void onItemClickCallback(engine::Ref* sender);

    engine::ui::ScrollView* getScrollView() const { return _scrollView; }
    // Where the inner container goes so that the current stage's row shows: the top row flush
    // with the view's top for stages 1 to 5, otherwise the view's top edge half a row above
    // the row's top, within the scrolling range.
    static float scrollOffsetFor(int currentStage, float innerHeight, float viewHeight);

private:
    LevelSelectLayer() = default;

    void addStageMark(engine::Node* button, int stage);

    engine::ui::ScrollView* _scrollView = nullptr;
};

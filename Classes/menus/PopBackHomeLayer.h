#pragma once

#include "menus/BattleDialogLayer.h"

// Asks whether to leave the battle for the home scene. It holds a stage still while it shows,
// but not an arena battle.
class PopBackHomeLayer : public BattleDialogLayer {
public:
    enum ButtonTag { TAG_LEAVE = 0, TAG_CLOSE = 1 };

    static PopBackHomeLayer* create(BattleDialogHost* scene);
    virtual bool init(BattleDialogHost* scene);

    void onButtonClickCallback(engine::Ref* sender) override;
    void doBackHander() override;

private:
    // Only the overload with its arguments makes one.
    using BattleDialogLayer::init;

    PopBackHomeLayer() = default;
};

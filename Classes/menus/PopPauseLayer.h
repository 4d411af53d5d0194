#pragma once

#include "menus/BattleDialogLayer.h"

// Holds a stage still and offers to leave, replay it or go on.
class PopPauseLayer : public BattleDialogLayer {
public:
    enum ButtonTag { TAG_LEAVE = 0, TAG_REPLAY = 1, TAG_CLOSE = 2 };

    static PopPauseLayer* create(BattleDialogHost* scene);
    virtual bool init(BattleDialogHost* scene);

    void onButtonClickCallback(engine::Ref* sender) override;
    void doBackHander() override;

private:
    // Only the overload with its arguments makes one.
    using BattleDialogLayer::init;

    PopPauseLayer() = default;
};

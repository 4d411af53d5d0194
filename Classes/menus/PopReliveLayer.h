#pragma once

#include "menus/BattleDialogLayer.h"

namespace engine {
class Label;
}

// The player's tank is down with time left: revive now, leave, or wait for the countdown to
// revive on its own. Reviving is free. The dialog acts on one press only.
class PopReliveLayer : public BattleDialogLayer {
public:
    enum ButtonTag { TAG_LEAVE = 1, TAG_RELIVE = 2 };
    // What the back key leaves in the click tag, so that no press counts after it.
    static constexpr int kBackKeyClickTag = 10086;
    static constexpr int kCountdownStart = 3;

    static PopReliveLayer* create(BattleDialogHost* scene);
    virtual bool init(BattleDialogHost* scene);

    void onButtonClickCallback(engine::Ref* sender) override;
    void doBackHander() override;

    int getCountdown() const { return _countdown; }
    engine::Label* getCountdownLabel() const { return _countdownLabel; }

private:
    // Only the overload with its arguments makes one.
    using BattleDialogLayer::init;

    PopReliveLayer() = default;
    void addReliveButton();
    void tickCountdown();
    void leave();

    engine::Label* _countdownLabel = nullptr;
    int _countdown = kCountdownStart;
};

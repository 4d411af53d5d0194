#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

// Asks the player to rate the game. Rating switches the offer off for good; closing leaves it
// on for a later battle.
class PopRateLayer : public engine::Layer {
public:
    enum ButtonTag { TAG_RATE = 0, TAG_CLOSE = 1 };

    static PopRateLayer* create();
    bool init() override;

    void onButtonClickCallback(engine::Ref* sender);

private:
    PopRateLayer() = default;
};

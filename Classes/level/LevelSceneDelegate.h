#pragma once

#include "engine/base/Vec2.h"

// What the level world asks of its scene beyond a battle scene's part: the HUD's coin
// counter, which a collected crate's coin flies to.
class LevelSceneDelegate {
public:
    virtual ~LevelSceneDelegate() = default;

    // A coin flies from this screen position to the counter.
    virtual void animateAddCoinToUI(const engine::Vec2& position) = 0;
};

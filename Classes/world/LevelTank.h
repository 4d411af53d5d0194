#pragma once

#include "world/Tank.h"

// An enemy tank of level mode, configured from the level-tank table instead of the tank table.
class LevelTank : public Tank {
public:
    static LevelTank* create(WorldOwner* owner, unsigned levelTankId, float spawnInvincibleTime);

    // Keeps the row chosen at creation; only the level changes.
    void initData(int level) override;
    void initSkin() override;

    unsigned getLevelTankId() const { return _levelTankId; }

protected:
    LevelTank(WorldOwner* owner, unsigned levelTankId, float spawnInvincibleTime);

    std::string bodyFrameName() const override;
    engine::Animate* makeTrackPass() const override;

private:
    unsigned _levelTankId;
};

#pragma once

#include <vector>

#include "arena/BattleLayer.h"

// The arena's own world layer, with every kill written down as it is booked: who, whom, where
// and at what level the victim died.
class SimBattleLayer : public BattleLayer {
public:
    struct Kill {
        unsigned killerUid;
        unsigned victimUid;
        engine::Vec2 where;
        int victimLevel;
        // The killer was still in the registry to be booked; a shot can land after the
        // elimination rule took its shooter out.
        bool killerBooked;
    };

    static SimBattleLayer* create(BattleSceneDelegate* scene);

    void updateKDA(unsigned killerUid, unsigned victimUid) override;

    const std::vector<Kill>& getKills() const { return _kills; }

private:
    explicit SimBattleLayer(BattleSceneDelegate* scene) : BattleLayer(scene) {}

    std::vector<Kill> _kills;
};

#pragma once

#include "arena/BattleSceneWatcher.h"

// The replays' part in every battle scene: the pending replay plays it, or else the recorder,
// when on, takes it down. A battle played from a record is not recorded again.
class ReplayWatcher : public BattleSceneWatcher {
public:
    // The battle scenes see the replays from now on; done whenever a replay is set to play or a
    // place to record to is set.
    static void install();

    BattleControls* takeControls(BattleScene& scene) override;
    BattleObserver* observe(BattleScene& scene) override;
};

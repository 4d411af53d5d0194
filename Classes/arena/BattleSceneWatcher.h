#pragma once

class BattleControls;
class BattleObserver;
class BattleScene;

// Sees every battle scene start, from above the battles (the replays), so that the scene knows
// neither where a record comes from nor where it goes. Both calls come before the world is
// made, so that what seeds its random numbers is done by then.
class BattleSceneWatcher {
public:
    virtual ~BattleSceneWatcher() = default;

    // What plays the battle in place of the player, already the scene's child; null leaves
    // the player's own controls.
    virtual BattleControls* takeControls(BattleScene& scene) = 0;
    // Who takes down a battle the player plays; null when nobody does.
    virtual BattleObserver* observe(BattleScene& scene) = 0;
};

#pragma once

#include <vector>

#include "arena/BattleLayer.h"
#include "engine/base/Value.h"

class BoxObject;
class LevelTank;

// The world of one numbered stage. An enemy stage is won when every level tank placed in the
// map is destroyed; an award stage (every fifth) holds crates instead, shot open and then
// driven over for a coin each, and is won when the last is taken. The stage is lost when the
// player's tank is destroyed. At the end the play is rated into a score and a medal.
class LevelLayer : public BattleLayer {
public:
    using Boxes = std::vector<BoxObject*>;

    static constexpr float kSpawnProtection = 2.0f;

    static LevelLayer* create(BattleSceneDelegate* scene);

    void gameStart() override;
    void tick(float dt) override;
    int moveCollisionByTank(Tank* tank, const engine::Vec2& step) override;
    int moveCollisionByBullet(Bullet* bullet, const engine::Vec2& step) override;
    void doCalResult() override;
    // Level mode tops nothing up over time.
    void tickPowerObject(float dt) override;
    void tickMedikitObject(float dt) override;
    // Only the player scores, by what its victims are worth; kills and deaths are not counted.
    void updateKDA(unsigned killerUid, unsigned victimUid) override;

    void spawnEnemyTankUser();
    // A level tank of the kind at `position`, on the map with its name bar; null when it cannot
    // be made.
    LevelTank* spawnLevelTank(int levelTankId, const engine::Vec2& position, float protectSeconds);
    void spawnBoxObjects();
    // A closed crate opens; an open one is collected for a coin and leaves.
    void destroyBoxObject(Boxes::const_iterator position);

    bool isAwardLevel() const { return _awardLevel; }
    // False when the stage's map could not be read: the open ground standing in for it holds
    // nothing to fight, and such a stage is never won.
    bool isPlayable() const;
    int getEnemyScoreTotal() const { return _enemyScoreTotal; }
    const Boxes& getBoxes() const { return _boxes; }

protected:
    explicit LevelLayer(BattleSceneDelegate* scene);

    // Whether the stage is cleared: an award stage always, an enemy stage once only the player
    // is left.
    bool isCleared() const;

    bool _awardLevel;
    int _enemyScoreTotal = 0;
    Boxes _boxes;

private:
    // Reads a position (and, for an enemy, its kind) from a map object; false, logged, when it
    // lacks one of them.
    bool readObject(const engine::ValueMap& info, const char* what, bool needsType, int& type,
                    engine::Vec2& position) const;
};

/*
 * Gives the battle scenes one shared watcher, which offers them a replay's player as controls and
 * the recorder as observer.
 */
#include "replay/ReplayWatcher.h"

#include "arena/BattleScene.h"
#include "data/UserData.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

void ReplayWatcher::install() {
    static ReplayWatcher watcher;
    BattleScene::setWatcher(&watcher);
}

BattleControls* ReplayWatcher::takeControls(BattleScene& scene) {
    return ReplayPlayer::attach(&scene);
}

BattleObserver* ReplayWatcher::observe(BattleScene& scene) {
    ReplayRecorder* recorder = ReplayRecorder::getInstance();
    // The scene's controls must be in place by now: a replay's player takes no input, which keeps
    // the recorder out.
    if (!scene.getControls()->takesInput() || !recorder->isEnabled()) {
        return nullptr;
    }
    recorder->begin(scene.getGameMode(), UserData::getInstance()->getCurLevel());
    return recorder;
}

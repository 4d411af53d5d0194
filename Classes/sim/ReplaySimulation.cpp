/*
 * Plays a recorded battle back in a battle or level scene and turns the comparison of its end
 * state into an exit status. Loading, session setup and the content check come first, so a refusal
 * returns before the store is renewed or a scene is built. The replay is handed over through
 * ReplayPlayer's static pending slot, and the result is read back from the same class once the
 * frame loop stops.
 */
#include "sim/ReplaySimulation.h"

#include <memory>
#include <string>

#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/UserData.h"
#include "engine/platform/RunLoop.h"
#include "engine/scene/Director.h"
#include "level/LevelScene.h"
#include "replay/ContentDigest.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "sim/SimulationSession.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string battleName(const Replay& replay) {
    switch (replay.mode) {
        case MODE_ARENA_ELIMINATION:
            return "elimination arena";
        case MODE_LEVEL:
            return "stage " + std::to_string(replay.stage);
        default:
            return "timed arena";
    }
}

// Frames enough for every recorded one and the presses after the last.
long frameLimit(const Replay& replay) {
    // Bounds the loop in run: a replay of 600 frames gets at most 660 steps, so one that never
    // reports finished still ends.
    return replay.frameCount() + 60;
}

}  // namespace

int ReplaySimulation::run(const std::string& path, std::ostream& out, std::ostream& err) {
    ReplayFile::Read read = ReplayFile::load(path);
    if (!read.replay) {
        err << "korvane sim: " << read.error << "\n";
        return 1;
    }
    // Shared, because the loop and the printed report go on reading it after it has been handed to
    // ReplayPlayer.
    auto replay = std::make_shared<const Replay>(std::move(*read.replay));
    SimulationSession session(kFrameSeconds);
    if (!session.isReady()) {
        err << "korvane sim: the game's tables or pictures are missing from the resources\n";
        return 1;
    }
    const std::string refusal = ContentDigest::refusal(replay->contentDigest, path);
    if (!refusal.empty()) {
        err << "korvane sim: " << refusal << "\n";
        return 1;
    }
    session.freshStore();
    if (replay->mode == MODE_LEVEL) {
        UserData::getInstance()->setUnlockLevel(replay->stage);
        UserData::getInstance()->setCurLevel(replay->stage);
    }
    UserManager::getInstance()->closeGame();
    ReplayPlayer::setPending(replay);
    engine::Director* director = engine::Director::getInstance();
    BattleScene* scene = replay->mode == MODE_LEVEL ? LevelScene::create(replay->stage)
                                                    : BattleScene::create(replay->mode);
    if (scene == nullptr) {
        // Empties the slot again, so that this replay is not left waiting for a scene created
        // later.
        ReplayPlayer::setPending(nullptr);
        err << "korvane sim: the replay's battle could not be set up\n";
        return 1;
    }
    director->runWithScene(scene);
    for (long frame = 0; frame < frameLimit(*replay) && !ReplayPlayer::getLastOutcome().finished;
         ++frame) {
        engine::RunLoop::step(ReplayPlayer::frameTime(kFrameSeconds));
    }
    // Copied before the reset and closeGame, so that the report does not depend on what they leave
    // behind.
    const ReplayPlayer::Outcome outcome = ReplayPlayer::getLastOutcome();
    director->reset();
    UserManager::getInstance()->closeGame();

    out << "replay " << path << ": " << battleName(*replay) << ", seed " << replay->seed << ", "
        << outcome.frames << " of " << replay->frameCount() << " frames\n";
    out << outcome.describe() << "\n";
    // A mismatch shares status 1 with the refusals, but unlike them it has printed its report to
    // out.
    return outcome.matches() ? 0 : 1;
}

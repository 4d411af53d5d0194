/*
 * Shows a recorded battle in the game's window and compares its end with the recording. After a
 * successful load, frameTime is called before every frame: it waits for the home scene, hands the
 * replay to ReplayPlayer, lets it set the length of the frames, and ends the program once the
 * result has been on screen for a while. Calling it without a loaded replay is not allowed, since
 * _replay is used without a check.
 */
#include "ReplayViewer.h"

#include <iostream>

#include "data/UserData.h"
#include "engine/scene/Director.h"
#include "flow/GameTransitionScene.h"
#include "menus/HomeScene.h"
#include "replay/ContentDigest.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace {

// The end stays on screen this long (the result comes up in the meantime) before the program
// ends.
constexpr double kEndSeconds = 2.5;
// Longer than the loading scene takes to bring a battle in.
constexpr double kLongestWait = 10.0;

}  // namespace

bool ReplayViewer::load(const std::string& path, std::ostream& errors) {
    ReplayFile::Read read = ReplayFile::load(path);
    if (!read.replay) {
        errors << "korvane: " << read.error << "\n";
        return false;
    }
    // An empty refusal means that the content matches. Both checks come before the members are
    // set, so a failed load leaves them as they were.
    const std::string refusal = ContentDigest::refusal(read.replay->contentDigest, path);
    if (!refusal.empty()) {
        errors << "korvane: " << refusal << "\n";
        return false;
    }
    _path = path;
    _replay = std::make_shared<const Replay>(std::move(*read.replay));
    return true;
}

double ReplayViewer::frameTime(double measured) {
    engine::Director* director = engine::Director::getInstance();
    switch (_state) {
        case State::WAITING_FOR_HOME:
            if (dynamic_cast<HomeScene*>(director->getRunningScene()) != nullptr) {
                // Only a level battle has a stage to choose; it is set before the scene is
                // entered.
                if (_replay->mode == MODE_LEVEL) {
                    UserData::getInstance()->setUnlockLevel(_replay->stage);
                    UserData::getInstance()->setCurLevel(_replay->stage);
                }
                // Left for the battle before the change of scene, so that it is there when the
                // battle is set up.
                ReplayPlayer::setPending(_replay);
                GameTransitionScene::enter(SCENE_BATTLE, _replay->mode);
                _state = State::PLAYING;
            }
            return measured;
        case State::PLAYING:
            // Tested before the missing player below, so a finished replay is reported and not
            // taken for one still loading.
            if (ReplayPlayer::getLastOutcome().finished) {
                report();
                _state = State::SHOWING_THE_END;
                return measured;
            }
            if (ReplayPlayer::getActive() == nullptr) {
                // Counts only the frames without an active player; past ten seconds in all the
                // replay is given up with exit status 1.
                _waitedSeconds += measured;
                if (_waitedSeconds > kLongestWait) {
                    std::cerr << "korvane: the battle of the replay " << _path
                              << " could not be set up" << std::endl;
                    _exitStatus = 1;
                    director->end();
                    _state = State::DONE;
                }
            }
            // While playing, the length of the step comes from the replay player and not from the
            // measured time.
            return ReplayPlayer::frameTime(measured);
        case State::SHOWING_THE_END:
            _endSeconds += measured;
            if (_endSeconds >= kEndSeconds) {
                director->end();
                _state = State::DONE;
            }
            return measured;
        case State::DONE:
            return measured;
    }
    return measured;
}

void ReplayViewer::report() {
    const ReplayPlayer::Outcome& outcome = ReplayPlayer::getLastOutcome();
    std::cout << "replay " << _path << ": " << outcome.frames << " of " << _replay->frameCount()
              << " frames\n"
              << outcome.describe() << std::endl;
    // Set here, but the program ends only after kEndSeconds more.
    _exitStatus = outcome.matches() ? 0 : 1;
}

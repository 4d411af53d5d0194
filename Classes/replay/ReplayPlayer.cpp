#include "replay/ReplayPlayer.h"

#include <limits>
#include <utility>

#include "arena/BattleScene.h"
#include "arena/ResultLayer.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/EngineReset.h"
#include "engine/ui/Button.h"
#include "menus/PopReliveLayer.h"
#include "replay/ReplayWatcher.h"
#include "replay/StateDigest.h"

namespace {

std::shared_ptr<const Replay>& pending() {
    static std::shared_ptr<const Replay> replay;
    return replay;
}

ReplayPlayer*& active() {
    static ReplayPlayer* player = nullptr;
    return player;
}

ReplayPlayer::Outcome& lastOutcome() {
    static ReplayPlayer::Outcome outcome;
    return outcome;
}

// The player itself goes with its scene; a replay set for the next battle and the outcome of
// the last one do not.
const engine::ResetStep kForgetTheReplays([] {
    pending().reset();
    lastOutcome() = ReplayPlayer::Outcome();
});

engine::Node* findByTag(engine::Node* node, int tag) {
    for (engine::Node* child : node->getChildren()) {
        if (child->getTag() == tag) {
            return child;
        }
        if (engine::Node* found = findByTag(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

std::string ReplayPlayer::Outcome::describe() const {
    return "digest " + StateDigest::toHex(digest) + "\n" +
           (matches() ? std::string("the same as the recorded battle's")
                      : "the recorded battle ended in " + StateDigest::toHex(recordedDigest) +
                            ": the replay went another way");
}

void ReplayPlayer::setPending(std::shared_ptr<const Replay> replay) {
    pending() = std::move(replay);
    ReplayWatcher::install();
}

bool ReplayPlayer::hasPending() {
    return pending() != nullptr;
}

ReplayPlayer* ReplayPlayer::attach(BattleScene* scene) {
    if (!pending()) {
        return nullptr;
    }
    auto* player = new ReplayPlayer(scene, std::move(pending()));
    pending().reset();
    const Replay& replay = *player->_replay;
    engine::Random::seed(replay.seed);
    UserData* save = UserData::getInstance();
    save->setUserName(replay.playerName);
    save->setCurSkin(replay.skin);
    for (int type = 1; type < kBulletTypeCount; ++type) {
        save->setBulletCount(static_cast<EBulletType>(type), replay.bullets[type]);
    }
    lastOutcome() = Outcome();
    lastOutcome().recordedDigest = replay.finalDigest;
    if (engine::autoreleased(player, player->init()) == nullptr) {
        return nullptr;
    }
    // Its presses come before anything else moves in a frame, as the controls' do.
    player->scheduleUpdateWithPriority(std::numeric_limits<int>::min());
    scene->addChild(player);
    active() = player;
    return player;
}

ReplayPlayer* ReplayPlayer::getActive() {
    return active();
}

double ReplayPlayer::frameTime(double measured) {
    const ReplayPlayer* player = active();
    if (player == nullptr || player->_finished) {
        return measured;
    }
    for (size_t i = player->_next; i < player->_replay->steps.size(); ++i) {
        if (!player->_replay->steps[i].isEvent) {
            return player->_replay->steps[i].dt;
        }
    }
    return measured;
}

const ReplayPlayer::Outcome& ReplayPlayer::getLastOutcome() {
    return lastOutcome();
}

ReplayPlayer::ReplayPlayer(BattleScene* scene, std::shared_ptr<const Replay> replay)
    : _scene(scene), _replay(std::move(replay)) {}

ReplayPlayer::~ReplayPlayer() {
    if (active() == this) {
        active() = nullptr;
    }
}

void ReplayPlayer::update(float /*dt*/) {
    while (!_finished && _next < _replay->steps.size() && _replay->steps[_next].isEvent) {
        apply(_replay->steps[_next++]);
    }
    // Every frame played: the battle's state is taken here, first in the frame, as it was when
    // the recording ended after its last frame. Waiting for the scene's update would let the
    // tanks turn one frame more.
    if (!_finished && _next >= _replay->steps.size()) {
        finish();
    }
}

bool ReplayPlayer::takeFrame(float dt, engine::Vec2& direction, bool& fireHeld) {
    update(dt);
    if (_finished) {
        return false;
    }
    if (_next >= _replay->steps.size()) {
        finish();
        return false;
    }
    const ReplayStep& frame = _replay->steps[_next++];
    if (frame.dt != dt) {
        engine::logError("ReplayPlayer: frame %ld runs %.6f s where the recording ran %.6f s",
                         _frames + 1, static_cast<double>(dt), static_cast<double>(frame.dt));
    }
    ++_frames;
    direction = frame.direction;
    fireHeld = frame.fireHeld;
    return true;
}

int64_t ReplayPlayer::readClock() {
    const std::vector<int64_t>& readings = _replay->clockReadings;
    if (_nextReading < readings.size()) {
        return readings[_nextReading++];
    }
    // Once the recording is over the battle stands where it ended while the end stays on screen,
    // and its clock stands with it: the countdown still asks every second. Before that, a
    // reading the recording never had means the battle went another way.
    if (!_finished) {
        engine::logError("ReplayPlayer: the battle reads the clock more often than the recording");
    }
    return readings.empty() ? 0 : readings.back();
}

void ReplayPlayer::finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    Outcome& outcome = lastOutcome();
    outcome.finished = true;
    outcome.frames = _frames;
    outcome.digest = StateDigest::of(*_scene->getBattleLayer(), _frames);
    engine::log("ReplayPlayer: the replay ends after %ld frames in the state %s (recorded: %s)",
                _frames, StateDigest::toHex(outcome.digest).c_str(),
                StateDigest::toHex(outcome.recordedDigest).c_str());
}

void ReplayPlayer::apply(const ReplayStep& step) {
    switch (step.event) {
        case EReplayEvent::FIRE:
            _scene->commandFire();
            break;
        case EReplayEvent::DASH:
            _scene->commandDash();
            break;
        case EReplayEvent::SELECT_BULLET:
            _scene->selectBulletType(step.argument);
            break;
        case EReplayEvent::REVIVE:
            revive();
            break;
        case EReplayEvent::LEAVE:
            _scene->onSceneClose(false);
            break;
    }
}

// The press the player made, on the dialog that asked for it, so that the dialog goes as it
// went then.
void ReplayPlayer::revive() {
    engine::Node* layer = _scene->getPopLayer();
    if (auto* relive = dynamic_cast<PopReliveLayer*>(layer)) {
        if (engine::Node* button = findByTag(relive, PopReliveLayer::TAG_RELIVE)) {
            relive->onButtonClickCallback(button);
            return;
        }
    }
    if (auto* result = dynamic_cast<ResultLayer*>(layer)) {
        result->onButtonClickCallback(result->getButton(ResultLayer::TAG_PLAY));
        return;
    }
    _scene->reviveChosen();
}

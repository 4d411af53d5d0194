/*
 * Plays one scripted arena battle from the run loop and reports which of the expected dialogs came
 * up. Each call of frameTime advances the clock installed by the constructor and takes one step of
 * the state machine: wait for the home scene, start the battle, hand its frames to fight, let the
 * result stand, end. The waits share _stateSeconds, which starts again from zero whenever a new
 * wait begins. What fight notes in the _saw flags, end turns into the printed line and the exit
 * status.
 */
#include "BotBattle.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/AppConfig.h"
#include "arena/BattleLayer.h"
#include "arena/BattleScene.h"
#include "arena/ResultLayer.h"
#include "arena/UserManager.h"
#include "engine/base/Clock.h"
#include "engine/event/Event.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "flow/GameTransitionScene.h"
#include "menus/HomeScene.h"
#include "menus/PopRateLayer.h"
#include "sim/ControlsPilot.h"

namespace {

constexpr int kFramesPerSecond = 60;
// The leave dialog opens a second into the battle and closes a second later.
constexpr long kLeaveDialogFrame = 1 * kFramesPerSecond;
constexpr long kCloseDialogFrame = 2 * kFramesPerSecond;
// Were the player's tank still standing by then, the clock moves on all the same.
constexpr long kLongestFightFrames = 240L * kFramesPerSecond;
// The countdown the clock moves on to: long enough for the revive wait to end first.
constexpr int kLastSeconds = 3;
// Longer than the loading scene takes to bring the home scene or the battle in, and than the
// result takes to come once the time is up.
constexpr double kLongestWait = 15.0;
// The result stays on screen this long (it pops up in the meantime).
constexpr double kEndSeconds = 2.0;

// The event is a local, so its pointer is good only until dispatchEvent returns.
void pressBack() {
    engine::EventKeyboard release(engine::KeyCode::BACK, false);
    engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&release);
}

// Looks at the direct children of the result only; a rate dialog nested deeper would not be found.
bool offersRate(const ResultLayer* result) {
    const auto& children = result->getChildren();
    return std::any_of(children.begin(), children.end(), [](engine::Node* child) {
        return dynamic_cast<PopRateLayer*>(child) != nullptr;
    });
}

}  // namespace

// The start time is read before the source is replaced, so the clock carries on from the present.
// The source captures this object, which must therefore outlive its use.
BotBattle::BotBattle() : _nowMillis(engine::Clock::nowMillis()) {
    engine::Clock::setSource([this] { return _nowMillis; });
}

BotBattle::~BotBattle() {
    // The installed source points to this object and has to be taken away before the object is
    // gone.
    engine::Clock::setSource(nullptr);
    UserManager::getInstance()->resetFactories();
}

double BotBattle::frameTime(double measured) {
    // Rounded to whole milliseconds each frame: a step of 1/60 s, 16.67 ms, moves the clock by 17.
    _nowMillis += std::llround(measured * 1000.0);
    _stateSeconds += measured;
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    auto* battle = dynamic_cast<BattleScene*>(running);
    switch (_state) {
        case State::WAITING_FOR_HOME:
            if (dynamic_cast<HomeScene*>(running) != nullptr) {
                startBattle();
            } else if (_stateSeconds > kLongestWait) {
                end("the home scene never came");
            }
            break;
        case State::WAITING_FOR_BATTLE:
            // The battle scene may be on screen before its battle runs; frames are counted only
            // once the status says it is running.
            if (battle != nullptr && battle->getSceneStatus() == BATTLE_SCENE_RUNNING) {
                _state = State::FIGHTING;
                _stateSeconds = 0.0;
                fight(battle);
            } else if (_stateSeconds > kLongestWait) {
                end("the battle never came");
            }
            break;
        case State::FIGHTING:
            if (battle == nullptr) {
                end("the battle closed before its result");
            } else {
                fight(battle);
            }
            break;
        case State::SHOWING_THE_END:
            if (_stateSeconds >= kEndSeconds) {
                // No trouble to tell, but end still fails the run if one of the parts was not
                // seen.
                end("");
            }
            break;
        case State::DONE:
            break;
    }
    return measured;
}

void BotBattle::startBattle() {
    // The factory is set before the battle is entered, so that it is in place when the battle asks
    // for its player.
    UserManager::getInstance()->setPlayerFactory([] { return ControlsPilot::create(); });
    AppConfig::getInstance()->countOnToRateOffer();
    GameTransitionScene::enter(SCENE_BATTLE, MODE_ARENA_TIMED);
    _state = State::WAITING_FOR_BATTLE;
    _stateSeconds = 0.0;
}

void BotBattle::fight(BattleScene* battle) {
    ++_battleFrames;
    // Frame 60 presses back to open the dialog. Frame 120 presses it again only if the dialog is
    // still up, as otherwise the key would open it anew.
    if (_battleFrames == kLeaveDialogFrame ||
        (_battleFrames == kCloseDialogFrame && battle->getCurPopDialogType() == POP_BACK_HOME)) {
        pressBack();
    }
    // Asked again after the key press, which may have changed the dialog.
    const EPopDialogType dialog = battle->getCurPopDialogType();
    _sawLeaveDialog |= dialog == POP_BACK_HOME;
    _sawReviveDialog |= dialog == POP_RELIVE;
    // A revival is the revive dialog seen in some earlier frame, no dialog now, and a player's
    // tank back on the field.
    const bool revived = _sawReviveDialog && dialog == POP_NONE &&
                         battle->getBattleLayer()->getPlayerTank() != nullptr;
    // Happens once, after the revival or after 14,400 frames without one. With 100 seconds left
    // the clock jumps by 97,000 ms; with three or fewer it stays, as the difference is held at
    // zero.
    if (!_clockMoved && (revived || _battleFrames > kLongestFightFrames)) {
        // As after a long stay in the background: the countdown reads the clock.
        _nowMillis += std::max(0, battle->getCountdownSec() - kLastSeconds) * int64_t{1000};
        _clockMoved = true;
        // The wait for the result is measured from the jump, not from the start of the fight.
        _stateSeconds = 0.0;
    }
    // The rate offer is looked for in the frame that first finds the result; the change of state
    // means fight is not called again.
    if (auto* result = dynamic_cast<ResultLayer*>(battle->getPopLayer())) {
        _sawResult = true;
        _sawRateDialog = offersRate(result);
        _state = State::SHOWING_THE_END;
        _stateSeconds = 0.0;
    } else if (_clockMoved && _stateSeconds > kLongestWait) {
        end("the result never came");
    }
}

// Succeeds only with no trouble and all four parts seen. An empty text means that the run came to
// its planned end.
void BotBattle::end(const std::string& trouble) {
    std::string missing;
    const std::pair<bool, const char*> parts[] = {{_sawLeaveDialog, "the leave dialog"},
                                                  {_sawReviveDialog, "the revive dialog"},
                                                  {_sawResult, "the result"},
                                                  {_sawRateDialog, "the rate dialog"}};
    for (const auto& [seen, name] : parts) {
        if (!seen) {
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    }
    if (trouble.empty() && missing.empty()) {
        std::cout << "bot battle: the leave dialog, the revive dialog, the result and the rate "
                     "dialog came, after "
                  << _battleFrames << " battle frames" << std::endl;
    } else {
        // Both kinds of failure share a line, joined by a semicolon: "the result never came; never
        // came: the result, the rate dialog".
        const std::string notCome = missing.empty() ? "" : "never came: " + missing;
        std::cout << "bot battle: " << trouble << (trouble.empty() || notCome.empty() ? "" : "; ")
                  << notCome << std::endl;
        _exitStatus = 1;
    }
    engine::Director::getInstance()->end();
    // Frames may still follow until the director stops; in this state they only move the clock.
    _state = State::DONE;
}

/*
 * Turns raw key events into player actions through one keyboard listener. onKey looks the key up
 * in the bindings, then passes it on as the engine's back key, leaves it to a focused text field,
 * flips the stored sound switch, or hands the action to setHeld. setHeld updates the held set and
 * the order of held directions before it tells the callback, so a callback that polls isHeld or
 * getDirection sees the new state. No key is heard until install has run.
 */
#include "utils/PlayerControls.h"

#include <algorithm>

#include "data/UserData.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/TextInput.h"
#include "engine/platform/ResettableInstance.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using engine::Vec2;

namespace {

// Ahead of every listener of the scene graph.
constexpr int kFirst = -100;

bool isDirection(EPlayerAction action) {
    return action == EPlayerAction::MOVE_UP || action == EPlayerAction::MOVE_DOWN ||
           action == EPlayerAction::MOVE_LEFT || action == EPlayerAction::MOVE_RIGHT;
}

}  // namespace

PlayerControls* PlayerControls::getInstance() {
    static engine::ResettableInstance<PlayerControls> instance([] { return new PlayerControls(); });
    return instance.get();
}

void PlayerControls::install() {
    // A kept listener that is no longer registered counts as none, so it is replaced; with a live
    // one the call changes nothing, held actions included.
    if (_listener && _listener->isRegistered()) {
        return;
    }
    _listener.reset(engine::EventListenerKeyboard::create());
    _listener->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        onKey(key, true, event);
    };
    _listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKey(key, false, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _listener.get(), kFirst);
    // Releases that came while no listener was registered went unheard, so whatever is still held
    // from before is let go here.
    releaseAll();
}

void PlayerControls::onKey(engine::KeyCode key, bool pressed, engine::Event* event) {
    if (_forwarding) {
        return;  // the back key this very listener sends on
    }
    std::optional<EPlayerAction> action = KeyBindings::getInstance()->actionFor(key);
    bool typing = engine::TextInput::getFocused() != nullptr;
    if (action == EPlayerAction::BACK) {
        if (key != engine::KeyCode::BACK) {
            event->stopPropagation();
            engine::EventKeyboard back(engine::KeyCode::BACK, pressed);
            // The substitute event reaches this listener too; the flag makes that inner call
            // return without stopping it, so it travels on to the others.
            _forwarding = true;
            engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&back);
            _forwarding = false;
        }
        return;
    }
    if (typing) {
        return;
    }
    if (!action) {
        // Escape bound to nothing no longer goes back; other keys are not the player's.
        if (key == engine::KeyCode::BACK) {
            event->stopPropagation();
        }
        return;
    }
    event->stopPropagation();
    if (*action == EPlayerAction::SOUND) {
        // Press and release both arrive here; acting on both would switch the sound straight back.
        if (pressed) {
            UserData* data = UserData::getInstance();
            data->setSoundStatus(!data->getSoundStatus());
        }
        return;
    }
    setHeld(*action, pressed);
}

void PlayerControls::setHeld(EPlayerAction action, bool held) {
    if (held == isHeld(action)) {
        return;
    }
    if (held) {
        _held.insert(action);
    } else {
        _held.erase(action);
    }
    if (isDirection(action)) {
        _directions.erase(std::remove(_directions.begin(), _directions.end(), action),
                          _directions.end());
        if (held) {
            _directions.push_back(action);
        }
    }
    if (_callback) {
        _callback(action, held);
    }
}

Vec2 PlayerControls::getDirection() const {
    if (_directions.empty()) {
        return Vec2();
    }
    // With up held and then left pressed, the list is up, left and the answer is (1, 0); letting
    // go of left brings back up's (0, -1).
    switch (_directions.back()) {
        case EPlayerAction::MOVE_UP:
            return Vec2(0, -1);
        case EPlayerAction::MOVE_DOWN:
            return Vec2(0, 1);
        case EPlayerAction::MOVE_LEFT:
            return Vec2(1, 0);
        default:
            return Vec2(-1, 0);
    }
}

void PlayerControls::setActionCallback(const void* owner, ActionCallback callback) {
    _callbackOwner = owner;
    _callback = std::move(callback);
}

void PlayerControls::clearActionCallback(const void* owner) {
    if (_callbackOwner == owner) {
        setActionCallback(nullptr, nullptr);
    }
}

void PlayerControls::releaseAll() {
    // A copy, because setHeld erases from _held while this loop runs.
    std::vector<EPlayerAction> held(_held.begin(), _held.end());
    for (EPlayerAction action : held) {
        setHeld(action, false);
    }
}

#pragma once

#include <functional>
#include <set>

#include "app/KeyBindings.h"
#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"

namespace engine {
class Event;
class EventListenerKeyboard;
}  // namespace engine

// The keyboard and game controllers as the player's controls. It hears every key first,
// through the bindings: the back action arrives everywhere as the engine's back key, the
// sound action switches the stored sound, and the others are held (for the battle to poll
// each frame) and announced as they start and stop. Keys meant for a text field that has the
// keyboard are left to it, apart from the back key.
class PlayerControls {
public:
    // Told of every action as it starts (true) and stops (false).
    using ActionCallback = std::function<void(EPlayerAction action, bool started)>;

    static PlayerControls* getInstance();

    // Listens to the keys ahead of everything else; again after the engine dropped its
    // listeners, harmless when it still listens.
    void install();
    // Whoever wants to hear of actions, one at a time (the running battle); the owner names it,
    // so that a scene on its way out cannot silence the one that came after it.
    void setActionCallback(const void* owner, ActionCallback callback);
    void clearActionCallback(const void* owner);

    bool isHeld(EPlayerAction action) const { return _held.count(action) > 0; }
    // The way the last pressed of the held direction keys points, as the joystick reports a
    // direction: from the knob back to the centre, so against the way to go. Zero when none.
    engine::Vec2 getDirection() const;
    // Lets go of everything, as when the window loses the keyboard.
    void releaseAll();

private:
    PlayerControls() = default;
    void onKey(engine::KeyCode key, bool pressed, engine::Event* event);
    void setHeld(EPlayerAction action, bool held);

    engine::Retained<engine::EventListenerKeyboard> _listener;
    std::set<EPlayerAction> _held;
    // Held directions, the last pressed last.
    std::vector<EPlayerAction> _directions;
    ActionCallback _callback;
    const void* _callbackOwner = nullptr;
    bool _forwarding = false;
};

/*
 * Each factory passes its new listener through autoreleased, and the listener kind is fixed by the
 * constructor it calls.
 */
#include "engine/event/EventListener.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne(), true);
}

// Compares addresses, not touch ids: two Touch objects with the same id count as different
// touches.
bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard(), true);
}

EventListenerCustom* EventListenerCustom::create(const std::string& name,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    listener->_name = name;
    listener->_callback = std::move(callback);
    return autoreleased(listener, true);
}

}  // namespace engine

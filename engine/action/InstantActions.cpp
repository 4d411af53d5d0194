#include "engine/action/InstantActions.h"

#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback) {
    auto* action = new CallFunc();
    action->_callback = std::move(callback);
    return autoreleased(action, true);
}

void CallFunc::update(float) {
    if (_callback) {
        // The callback may stop this very action, which must not destroy the callback
        // mid-call: held, not copied, so that a large capture costs nothing per call.
        const Retained<CallFunc> alive(this);
        _callback();
    }
}

CallFunc* CallFunc::clone() const {
    // Copies the callable: state captured by value is separate in the clone, captured pointers are
    // shared.
    return create(_callback);
}

Show* Show::create() {
    return autoreleased(new Show(), true);
}

void Show::update(float) {
    _target->setVisible(true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Hide* Hide::create() {
    return autoreleased(new Hide(), true);
}

void Hide::update(float) {
    _target->setVisible(false);
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->_position = position;
    return autoreleased(action, true);
}

void Place::update(float) {
    _target->setPosition(_position);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->_cleanup = cleanup;
    return autoreleased(action, true);
}

void RemoveSelf::update(float) {
    _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine

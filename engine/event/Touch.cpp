/*
 * A new touch has equal current, previous and start locations, so its delta is zero until moveTo
 * is called.
 */
#include "engine/event/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch();
    touch->_id = id;
    touch->_location = location;
    touch->_previous = location;
    touch->_start = location;
    return autoreleased(touch, true);
}

void Touch::moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
}

}  // namespace engine

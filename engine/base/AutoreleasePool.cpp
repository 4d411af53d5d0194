#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    _objects.push_back(object);
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void AutoreleasePool::drain() {
    if (_draining) {
        return;  // a destructor's own drain: what it added waits for the next one
    }
    // Destructors may autorelease new objects; those wait for the next drain. The two lists
    // swap places and keep their room, so a steady frame's drain allocates nothing.
    _draining = true;
    _releasing.swap(_objects);
    for (Ref* object : _releasing) {
        object->release();
    }
    _releasing.clear();
    _draining = false;
}

}  // namespace engine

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
    // Destructors may autorelease new objects; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(_objects);
    for (Ref* object : objects) {
        object->release();
    }
}

}  // namespace engine

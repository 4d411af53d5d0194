#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Retained.h"

// The objects a world has seen end (bullets, pickups), kept to be used again: a battle makes
// thousands, and each new one would make a node, its picture and their entries in the
// engine's books.
template <class T>
class SpentObjects {
public:
    // Keeps an object that has ended and left the map; anything else is left alone.
    void keep(T* object) {
        if (object != nullptr && object->getParent() == nullptr && !object->getIsValid()) {
            _kept.emplace_back(object);
        }
    }

    // A kept object once nothing else holds it (the frame that ended it has let go of it), made
    // ready by `again(object)`, which says whether it could be; `make()` when none is free. Either
    // comes as create hands an object on, held by the autorelease pool alone.
    template <class Make, class Again>
    T* take(Make make, Again again) {
        for (size_t i = 0; i < _kept.size(); ++i) {
            T* object = _kept[i].get();
            if (object->getReferenceCount() != 1) {
                continue;
            }
            object->retain();
            object->autorelease();
            _kept[i] = std::move(_kept.back());
            _kept.pop_back();
            return again(object) ? object : nullptr;
        }
        return make();
    }

private:
    std::vector<engine::Retained<T>> _kept;
};

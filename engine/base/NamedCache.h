#pragma once

#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/Retained.h"

namespace engine {

// Engine objects shared by name, each retained while the cache holds it. Adding under a name
// that is taken replaces what was there and lets it go; objects still used elsewhere live on
// with their users.
template <class T>
class NamedCache {
public:
    NamedCache() = default;
    ~NamedCache() { clear(); }
    NamedCache(const NamedCache&) = delete;
    NamedCache& operator=(const NamedCache&) = delete;

    // A null object only removes whatever had the name.
    void set(const std::string& name, T* object) {
        Retained<T> held(object);
        // Let go of only once the new one is in, so that setting an object again keeps it.
        const Retained<T> previous = take(name);
        if (held) {
            _objects.emplace(name, std::move(held));
        }
    }
    // Null when none has the name.
    T* get(const std::string& name) const {
        auto found = _objects.find(name);
        return found == _objects.end() ? nullptr : found->second.get();
    }
    void remove(const std::string& name) { take(name); }
    // The objects go after the map is empty: a destructor that comes back finds none.
    void clear() {
        std::unordered_map<std::string, Retained<T>> old;
        old.swap(_objects);
    }
    size_t size() const { return _objects.size(); }

private:
    Retained<T> take(const std::string& name) {
        auto found = _objects.find(name);
        if (found == _objects.end()) {
            return nullptr;
        }
        Retained<T> object = std::move(found->second);
        _objects.erase(found);
        return object;
    }

    std::unordered_map<std::string, Retained<T>> _objects;
};

}  // namespace engine

#pragma once

#include <string>
#include <unordered_map>
#include <utility>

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
        if (object != nullptr) {
            object->retain();
        }
        T* previous = take(name);
        if (object != nullptr) {
            _objects.emplace(name, object);
        }
        if (previous != nullptr) {
            previous->release();
        }
    }
    // Null when none has the name.
    T* get(const std::string& name) const {
        auto found = _objects.find(name);
        return found == _objects.end() ? nullptr : found->second;
    }
    void remove(const std::string& name) {
        if (T* previous = take(name)) {
            previous->release();
        }
    }
    void clear() {
        std::unordered_map<std::string, T*> old;
        old.swap(_objects);
        for (auto& entry : old) {
            entry.second->release();
        }
    }
    size_t size() const { return _objects.size(); }

private:
    T* take(const std::string& name) {
        auto found = _objects.find(name);
        if (found == _objects.end()) {
            return nullptr;
        }
        T* object = found->second;
        _objects.erase(found);
        return object;
    }

    std::unordered_map<std::string, T*> _objects;
};

}  // namespace engine

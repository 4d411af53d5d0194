#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owns one reference to an engine object: it retains what it is given and releases it when it
// lets go, on every way out of a scope or an object, so that an early return never leaks and
// nothing is released twice. Moving hands the reference on; a copy takes a reference of its
// own.
template <class T>
class Retained {
public:
    Retained() = default;
    // Null converts, so that a holder can be handed "no object".
    Retained(std::nullptr_t) {}
    explicit Retained(T* object) : _object(object) {
        if (_object != nullptr) {
            _object->retain();
        }
    }
    Retained(const Retained& other) : Retained(other._object) {}
    Retained(Retained&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~Retained() {
        if (_object != nullptr) {
            _object->release();
        }
    }

    // By value: the new object is retained before the old one goes, so assigning an object
    // to its own holder is safe.
    Retained& operator=(Retained other) noexcept {
        std::swap(_object, other._object);
        return *this;
    }
    void reset(T* object = nullptr) { *this = Retained(object); }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    explicit operator bool() const { return _object != nullptr; }

private:
    T* _object = nullptr;
};

}  // namespace engine

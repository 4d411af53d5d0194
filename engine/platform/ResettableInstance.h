#pragma once

#include "engine/platform/EngineReset.h"

namespace engine {

// The one object of a class that the program keeps for its whole run, made on first use. Only
// the engine's reset deletes it, so that the next use makes it again as the program's start
// did; it is never deleted at exit, when whatever still uses it may be going too.
template <typename T>
class ResettableInstance {
public:
    using Maker = T* (*)();

    explicit ResettableInstance(Maker make) : _make(make) {
        addResetStep([this] { forget(); });
    }
    ResettableInstance(const ResettableInstance&) = delete;
    ResettableInstance& operator=(const ResettableInstance&) = delete;

    T* get() {
        if (_instance == nullptr) {
            _instance = _make();
        }
        return _instance;
    }

private:
    void forget() {
        // Gone before it is deleted: a destructor that asks for it again gets a fresh one.
        T* instance = _instance;
        _instance = nullptr;
        delete instance;
    }

    Maker _make;
    T* _instance = nullptr;
};

}  // namespace engine

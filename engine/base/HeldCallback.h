#pragma once

#include <functional>
#include <utility>

namespace engine {

// A callback called in place, never through a copy, so that a large capture costs nothing
// per call. It may be replaced or cleared from inside its own call: the new one takes over
// once the running one has returned, so that one is never destroyed under itself. Whoever
// holds it must outlive the call (a node retains itself around it).
template <typename Signature>
class HeldCallback;

template <typename... Args>
class HeldCallback<void(Args...)> {
public:
    using Function = std::function<void(Args...)>;

    void set(Function function) {
        if (_calls > 0) {
            _next = std::move(function);
            _replaced = true;
        } else {
            _current = std::move(function);
        }
    }

    // Whether a call now would call anything.
    explicit operator bool() const {
        return _replaced ? static_cast<bool>(_next) : static_cast<bool>(_current);
    }

    // Does nothing while there is no callback.
    void operator()(Args... args) {
        if (!_current) {
            return;
        }
        ++_calls;
        _current(std::forward<Args>(args)...);
        if (--_calls == 0 && _replaced) {
            _current = std::move(_next);
            _next = nullptr;
            _replaced = false;
        }
    }

private:
    Function _current;
    Function _next;
    unsigned _calls = 0;
    bool _replaced = false;
};

}  // namespace engine

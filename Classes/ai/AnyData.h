#pragma once

#include <type_traits>
#include <typeinfo>

namespace MBev {

// A reference to whatever the owner of a tree hands to its preconditions and actions. The tree
// passes it along untouched; an action gets its data back with `get`, which answers null when
// the data is of another type or when a read-only value is asked for as writable.
class AnyData {
public:
    template <typename T>
    explicit AnyData(T& value)
        : _value(const_cast<std::remove_const_t<T>*>(&value)),
          _type(&typeid(T)),
          _readOnly(std::is_const_v<T>) {}

    template <typename T>
    T* get() const {
        if (*_type != typeid(T) || (_readOnly && !std::is_const_v<T>)) {
            return nullptr;
        }
        return static_cast<T*>(_value);
    }

private:
    void* _value;
    const std::type_info* _type;
    bool _readOnly;
};

}  // namespace MBev

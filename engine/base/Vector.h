#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A list of engine objects that holds one reference to each element for as long as it is in
// the list. Only pointers to Ref-derived types are allowed.
template <class T>
class Vector {
    static_assert(std::is_pointer<T>::value, "engine::Vector holds pointers");

public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) {
        for (T item : items) {
            pushBack(item);
        }
    }
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) { other._data.clear(); }
    ~Vector() {
        // Checked here rather than at class scope, where the element type may be incomplete.
        static_assert(std::is_base_of<Ref, std::remove_pointer_t<T>>::value,
                      "engine::Vector holds Ref-derived objects");
        clear();
    }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            _data.swap(other._data);
        }
        return *this;
    }

    void swap(Vector& other) noexcept { _data.swap(other._data); }

    size_t size() const { return _data.size(); }
    bool empty() const { return _data.empty(); }
    void reserve(size_t n) { _data.reserve(n); }

    T at(size_t index) const { return _data.at(index); }
    T front() const { return _data.front(); }
    T back() const { return _data.back(); }

    bool contains(T item) const {
        return std::find(_data.begin(), _data.end(), item) != _data.end();
    }
    // Index of the first occurrence, or -1.
    long getIndex(T item) const {
        auto it = std::find(_data.begin(), _data.end(), item);
        return it == _data.end() ? -1 : static_cast<long>(it - _data.begin());
    }

    void pushBack(T item) {
        item->retain();
        _data.push_back(item);
    }
    void insert(size_t index, T item) {
        item->retain();
        _data.insert(_data.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    void popBack() {
        T item = _data.back();
        _data.pop_back();
        item->release();
    }
    // Removes the first occurrence; returns whether one was found.
    bool eraseObject(T item) {
        auto it = std::find(_data.begin(), _data.end(), item);
        if (it == _data.end()) {
            return false;
        }
        _data.erase(it);
        item->release();
        return true;
    }
    iterator erase(iterator position) {
        T item = *position;
        auto next = _data.erase(position);
        item->release();
        return next;
    }
    void erase(size_t index) { erase(_data.begin() + static_cast<std::ptrdiff_t>(index)); }
    void replace(size_t index, T item) {
        item->retain();
        _data[index]->release();
        _data[index] = item;
    }
    void clear() {
        std::vector<T> old;
        old.swap(_data);
        for (T item : old) {
            if (item != nullptr) {
                item->release();
            }
        }
    }
    // Lets go of the element at `index` but leaves its slot empty (null) until removeEmpty:
    // an owner of a long list batches its removals so that each costs O(1), and keeps the
    // list tidy before anyone else sees it.
    void clearAt(size_t index) {
        T item = _data[index];
        _data[index] = nullptr;
        item->release();
    }
    // Drops the slots emptied since `from` (the first emptied one), keeping the order.
    void removeEmpty(size_t from = 0) {
        _data.erase(
            std::remove(_data.begin() + static_cast<std::ptrdiff_t>(from), _data.end(), nullptr),
            _data.end());
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }

    // Reordering keeps every reference; the comparison must be a strict weak order.
    template <class Compare>
    void stableSort(Compare compare) {
        std::stable_sort(_data.begin(), _data.end(), compare);
    }
    // The same for a total order (no two elements equal), with no buffer to allocate.
    template <class Compare>
    void sort(Compare compare) {
        std::sort(_data.begin(), _data.end(), compare);
    }

private:
    void retainAll() {
        for (T item : _data) {
            if (item != nullptr) {
                item->retain();
            }
        }
    }

    std::vector<T> _data;
};

}  // namespace engine

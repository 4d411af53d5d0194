#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A list that may change while it is walked, as the registries' lists are changed by the very
// callbacks they run. During a walk (a Walk alive) removal only marks an item and additions
// wait at the side; when the last walk ends, the marked items are swept out and the waiting
// ones joined, in order. Outside a walk, marked items are swept once they make up half the
// list, so removing one costs O(1) amortised however long the list is.
//
// `Traits` says how an item is marked and what becomes of it once swept:
//   static bool isRemoved(const T& item);
//   static void dispose(T& item);  // called after the list is consistent again; it may
//                                  // change the list (a release that ends in a destructor)
template <typename T, typename Traits>
class SweptList {
public:
    // Walks may nest; the list settles when the outermost one ends.
    class Walk {
    public:
        explicit Walk(SweptList& list) : _list(list) { ++_list._walks; }
        ~Walk() {
            if (--_list._walks == 0) {
                _list.settle();
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        SweptList& _list;
    };

    SweptList() = default;
    SweptList(const SweptList&) = delete;
    SweptList& operator=(const SweptList&) = delete;

    // Appended now, or when the walks end.
    void add(T item) { (_walks > 0 ? _waiting : _items).push_back(std::move(item)); }
    // The caller has just marked an item removed (Traits::isRemoved is true from now on).
    void noteRemoved() {
        ++_removed;
        if (_walks == 0 && _removed * 2 > _items.size()) {
            settle();
        }
    }

    // The items a walk sees: those present when it began, marked ones included.
    size_t size() const { return _items.size(); }
    T& operator[](size_t index) { return _items[index]; }
    const T& operator[](size_t index) const { return _items[index]; }
    // Items waiting for the walks to end; a look-up must see them too.
    std::vector<T>& waiting() { return _waiting; }
    bool isWalking() const { return _walks > 0; }

    // Sweeps and joins now unless a walk runs; for callers that need the list tidy (tests of
    // order, a reset).
    void settle() {
        if (_walks > 0 || (_removed == 0 && _waiting.empty())) {
            return;
        }
        size_t kept = 0;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (Traits::isRemoved(_items[i])) {
                _swept.push_back(std::move(_items[i]));
            } else if (kept != i) {
                _items[kept++] = std::move(_items[i]);
            } else {
                ++kept;
            }
        }
        _items.resize(kept);
        for (T& item : _waiting) {
            if (Traits::isRemoved(item)) {
                _swept.push_back(std::move(item));
            } else {
                _items.push_back(std::move(item));
            }
        }
        _waiting.clear();
        _removed = 0;
        disposeSwept();
    }

    // Settles, then puts the items in the order `less` gives (which must be total: std::sort).
    // Items added since the last sort mostly join at the end in order already, and then a
    // look costs far less than a sort.
    template <typename Less>
    void sort(Less less) {
        settle();
        if (_walks == 0 && !std::is_sorted(_items.begin(), _items.end(), less)) {
            std::sort(_items.begin(), _items.end(), less);
        }
    }

private:
    void disposeSwept() {
        // Disposing may come back here (a released listener's destructor removing another);
        // whatever it sweeps then waits for the next round instead of this buffer.
        if (_disposing) {
            return;
        }
        _disposing = true;
        for (size_t i = 0; i < _swept.size(); ++i) {
            T item = std::move(_swept[i]);
            Traits::dispose(item);
        }
        _swept.clear();
        _disposing = false;
    }

    std::vector<T> _items;
    std::vector<T> _waiting;
    std::vector<T> _swept;
    size_t _removed = 0;
    int _walks = 0;
    bool _disposing = false;
};

}  // namespace engine

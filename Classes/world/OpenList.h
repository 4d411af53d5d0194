#pragma once

#include <cstddef>
#include <vector>

#include "world/AStarOrder.h"

// The search's open cells as a binary heap, smallest f in front. The sift steps are those of the
// classic STL heap (push: the hole rises while its parent orders before the value; pop: the hole
// runs down to a leaf along the child that orders first, the right one on ties, and the last
// element rises back into it; rebuild: that descent from every parent, last parent first), so
// equal cells leave in the same order as with std::push_heap, std::pop_heap and std::make_heap
// of the GNU library, whatever library the game is built with. Choosing a child is arithmetic,
// not a branch: which child wins is as good as random, and a mispredicted branch per level
// would cost more than the comparison. Each operation takes the ordering (AStarOrder, or
// UnorderedOrder for NaN f values) as a template argument, so its comparisons are inlined.
class OpenList {
public:
    // Room for `capacity` cells, and no more: a search puts each cell in at most once.
    explicit OpenList(size_t capacity) : _heap(capacity) {}

    bool empty() const { return _size == 0; }
    void clear() { _size = 0; }

    template <typename Order>
    void push(const Order& order, const OpenCell& open) {
        riseFrom(order, _size, 0, open);
        ++_size;
    }

    template <typename Order>
    OpenCell pop(const Order& order) {
        const OpenCell front = at(0);
        --_size;
        if (_size > 0) {
            siftDown(order, 0, at(_size));
        }
        return front;
    }

    // Gives the cell at (x, y), if still waiting, its new key and restores the heap over all
    // cells. Rare, and kept out of line (in OpenList.cpp, for both orderings) so the search's
    // inner loop stays small.
    template <typename Order>
    void rebuild(const Order& order, int x, int y, int32_t key);

private:
    OpenCell& at(std::ptrdiff_t index) { return _heap[static_cast<size_t>(index)]; }

    // The right child of `parent` unless the left one orders strictly first.
    template <typename Order>
    std::ptrdiff_t firstChild(const Order& order, std::ptrdiff_t parent) {
        const std::ptrdiff_t right = 2 * parent + 2;
        return right - static_cast<std::ptrdiff_t>(order(at(right), at(right - 1)));
    }

    template <typename Order>
    void riseFrom(const Order& order, std::ptrdiff_t hole, std::ptrdiff_t top, OpenCell value) {
        std::ptrdiff_t parent = (hole - 1) / 2;
        while (hole > top && order(at(parent), value)) {
            at(hole) = at(parent);
            hole = parent;
            parent = (hole - 1) / 2;
        }
        at(hole) = value;
    }

    // Takes the value by copy: it may be the very element whose slot the descent overwrites.
    template <typename Order>
    void siftDown(const Order& order, std::ptrdiff_t hole, OpenCell value) {
        const std::ptrdiff_t lastParent = (_size - 1) / 2;
        const std::ptrdiff_t top = hole;
        // Two levels a step while both children have children of their own: both pairs of
        // grandchildren are compared before the children are, so each step waits on one load
        // and comparison instead of two in a row.
        while (2 * hole + 2 < lastParent) {
            const std::ptrdiff_t right = 2 * hole + 2;
            const bool left = order(at(right), at(right - 1));
            const bool leftOfLeft = order(at(2 * right), at(2 * right - 1));
            const bool leftOfRight = order(at(2 * right + 2), at(2 * right + 1));
            const std::ptrdiff_t child = right - static_cast<std::ptrdiff_t>(left);
            const bool leftGrandchild = (left & leftOfLeft) | (!left & leftOfRight);
            const std::ptrdiff_t grandchild =
                2 * child + 2 - static_cast<std::ptrdiff_t>(leftGrandchild);
            at(hole) = at(child);
            at(child) = at(grandchild);
            hole = grandchild;
        }
        while (hole < lastParent) {
            const std::ptrdiff_t child = firstChild(order, hole);
            at(hole) = at(child);
            hole = child;
        }
        // A last parent with a left child only; the & keeps the unpredictable parity test off
        // its own branch.
        if (((_size & 1) == 0) & (hole == (_size - 2) / 2)) {
            at(hole) = at(2 * hole + 1);
            hole = 2 * hole + 1;
        }
        riseFrom(order, hole, top, value);
    }

    std::vector<OpenCell> _heap;
    std::ptrdiff_t _size = 0;
};

#pragma once

#include <cstddef>
#include <vector>

#include "world/AStarOrder.h"

// The search's open cells as a binary heap, smallest f in front. The sift steps are those of the
// classic STL heap (push: the hole rises while its parent orders before the value; pop: the hole
// runs down to a leaf along the child that orders first, the right one on ties, and the last
// element rises back into it; rebuild: that descent from every parent, last parent first), so
// equal cells leave in the same order as with std::push_heap, std::pop_heap and std::make_heap
// of the GNU library, whatever library the game is built with. Choosing the child is arithmetic,
// not a branch: which child wins is as good as random, and a mispredicted branch per level
// would cost more than the comparison.
class OpenList {
public:
    explicit OpenList(size_t capacity) { _heap.reserve(capacity); }

    bool empty() const { return _heap.empty(); }
    void clear() { _heap.clear(); }

    void push(const AStarOrder& order, const OpenCell& open) {
        _heap.push_back(open);
        riseFrom(order, static_cast<std::ptrdiff_t>(_heap.size()) - 1, 0, open);
    }

    OpenCell pop(const AStarOrder& order) {
        const OpenCell front = _heap.front();
        const OpenCell last = _heap.back();
        _heap.pop_back();
        if (!_heap.empty()) {
            siftDown(order, 0, last);
        }
        return front;
    }

    // Gives a cell still waiting its new f and restores the heap over all cells.
    void rebuild(const AStarOrder& order, const Cell* cell, float f) {
        for (OpenCell& open : _heap) {
            if (open.cell == cell) {
                open.f = f;
            }
        }
        const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(_heap.size());
        for (std::ptrdiff_t parent = (size - 2) / 2; size >= 2 && parent >= 0; --parent) {
            siftDown(order, parent, _heap[static_cast<size_t>(parent)]);
        }
    }

private:
    OpenCell& at(std::ptrdiff_t index) { return _heap[static_cast<size_t>(index)]; }

    void riseFrom(const AStarOrder& order, std::ptrdiff_t hole, std::ptrdiff_t top,
                  OpenCell value) {
        std::ptrdiff_t parent = (hole - 1) / 2;
        while (hole > top && order(at(parent), value)) {
            at(hole) = at(parent);
            hole = parent;
            parent = (hole - 1) / 2;
        }
        at(hole) = value;
    }

    // Takes the value by copy: it may be the very element whose slot the descent overwrites.
    void siftDown(const AStarOrder& order, std::ptrdiff_t hole, OpenCell value) {
        const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(_heap.size());
        const std::ptrdiff_t lastParent = (size - 1) / 2;
        const std::ptrdiff_t top = hole;
        std::ptrdiff_t child = hole;
        while (child < lastParent) {
            child = 2 * (child + 1);
            child -= static_cast<std::ptrdiff_t>(order(at(child), at(child - 1)));
            at(hole) = at(child);
            hole = child;
        }
        if ((size & 1) == 0 && child == (size - 2) / 2) {
            child = 2 * (child + 1);
            at(hole) = at(child - 1);
            hole = child - 1;
        }
        riseFrom(order, hole, top, value);
    }

    std::vector<OpenCell> _heap;
};

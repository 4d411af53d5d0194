/*
 * Changes a waiting cell's key, then restores the heap order bottom up.
 */
#include "world/OpenList.h"

template <typename Order>
void OpenList::rebuild(const Order& order, int x, int y, int32_t key) {
    for (std::ptrdiff_t i = 0; i < _size; ++i) {
        if (at(i).x == x && at(i).y == y) {
            at(i).key = key;
        }
    }
    // With 6 cells the parents are 2, 1 and 0, so both subtrees are heaps before their parent
    // sinks.
    for (std::ptrdiff_t parent = (_size - 2) / 2; _size >= 2 && parent >= 0; --parent) {
        siftDown(order, parent, at(parent));
    }
}

template void OpenList::rebuild(const AStarOrder& order, int x, int y, int32_t key);
template void OpenList::rebuild(const UnorderedOrder& order, int x, int y, int32_t key);

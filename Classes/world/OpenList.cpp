#include "world/OpenList.h"

void OpenList::rebuild(const AStarOrder& order, int x, int y, float f) {
    for (std::ptrdiff_t i = 0; i < _size; ++i) {
        if (at(i).x == x && at(i).y == y) {
            at(i).f = f;
        }
    }
    for (std::ptrdiff_t parent = (_size - 2) / 2; _size >= 2 && parent >= 0; --parent) {
        siftDown(order, parent, at(parent));
    }
}

#pragma once

#include <cstddef>

#include "world/CellStore.h"

// One 60 × 60 cell of the path grid with the state a route search leaves in it. The state lives
// in a slot of the grid's store, where the search works on it in bulk; the cell is the view of
// that slot. The accessors are virtual as the grid's interface has always had them.
class Cell final {
public:
    Cell(CellStore& store, size_t slot) : _store(&store), _slot(slot) {}
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    virtual int getX() const { return _x; }
    virtual void setX(int x) { _x = x; }
    virtual int getY() const { return _y; }
    virtual void setY(int y) { _y = y; }
    virtual int getLastX() const { return _store->lastX[_slot]; }
    virtual void setLastX(int lastX) { _store->lastX[_slot] = lastX; }
    virtual int getLastY() const { return _store->lastY[_slot]; }
    virtual void setLastY(int lastY) { _store->lastY[_slot] = lastY; }
    virtual bool getMarked() const { return hasFlag(CellStore::kMarked); }
    virtual void setMarked(bool marked) { setFlag(CellStore::kMarked, marked); }
    virtual float getDistance() const { return _store->distance[_slot]; }
    virtual void setDistance(float distance) { _store->distance[_slot] = distance; }
    virtual bool getPassable() const { return hasFlag(CellStore::kPassable); }
    virtual void setPassable(bool passable) { setFlag(CellStore::kPassable, passable); }
    virtual int getDrawProgress() const { return _store->drawProgress[_slot]; }
    virtual void setDrawProgress(int drawProgress) { _store->drawProgress[_slot] = drawProgress; }

    // Weights below 5 are costs, and 4 is the map's mark for a wall; larger values are not
    // costs at all and leave a plain cell of cost 1 with its passability untouched.
    void setWeight(int weight);
    int getWeight() const { return _store->weight[_slot]; }

private:
    bool hasFlag(uint8_t flag) const { return (_store->flags[_slot] & flag) != 0; }
    void setFlag(uint8_t flag, bool on);

    CellStore* _store;
    size_t _slot;
    int _x = -1;
    int _y = -1;
};

#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Rect.h"

class Bullet;

// The bullets on the battlefield by square cells, so that a bullet is tested only against those
// near it instead of every bullet in flight. A bullet sits in the cell of its centre; a search
// widens the box by the largest half-extent of any bullet kept, so it finds every bullet whose
// box may touch it. Found bullets come back in the order they were kept, which is the world's
// list order, so that contacts resolve as a walk over that list would resolve them.
class BulletGrid {
public:
    // Empties the grid and covers a battlefield of `field` (bullets beyond it go to its edge
    // cells).
    void reset(const engine::Size& field);
    void insert(Bullet* bullet);
    // After the bullet's position changed.
    void move(Bullet* bullet);
    void remove(const Bullet* bullet);
    // Every kept bullet whose box may touch `box`, oldest first; valid until the next search.
    const std::vector<Bullet*>& near(const engine::Rect& box);

private:
    struct Entry {
        uint64_t serial;
        Bullet* bullet;
    };
    struct Slot {
        size_t cell;
        uint64_t serial;
    };

    size_t cellOf(float x, float y) const;
    size_t column(float x) const;
    size_t row(float y) const;
    void take(size_t cell, const Bullet* bullet);

    std::vector<std::vector<Entry>> _cells;
    std::unordered_map<const Bullet*, Slot> _slots;
    size_t _columns = 1;
    size_t _rows = 1;
    uint64_t _nextSerial = 0;
    float _reach = 0.0f;
    std::vector<Entry> _found;
    std::vector<Bullet*> _result;
};

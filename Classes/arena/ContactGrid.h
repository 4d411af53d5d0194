#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Rect.h"
#include "world/MovingObject.h"

// Objects on the battlefield by square cells, so that a contact is looked for only among those
// near it instead of every object of the kind. An object sits in the cell of its centre, with
// the bounds of its shape as the world last gave them; a search looks into the cells within the
// largest reach of any object kept around the box and hands back those whose bounds meet it.
// Objects reaching further than half a cell (a laser among bullets) sit apart, in a list every
// search looks through, so that they do not widen every search for the rest. They come back in the
// order they were kept, which is the world's list order, so that contacts resolve as a walk over
// that list would resolve them. Each object holds its own place
// (`getGridPlace`), so that moving or removing it needs no search; an object is kept by one grid
// at a time.
template <class T>
class ContactGrid {
public:
    struct Entry {
        uint64_t serial;
        T* object;
        engine::Rect bounds;
    };

    ContactGrid() = default;
    ContactGrid(const ContactGrid&) = delete;
    ContactGrid& operator=(const ContactGrid&) = delete;

    // Empties the grid and covers a battlefield of `field` (objects beyond it go to its edge
    // cells) with cells of `cellSize`: about the size of the objects kept, so that a search
    // looks into a few cells holding a few objects each.
    void reset(const engine::Size& field, float cellSize = kBulletCellSize) {
        _id = newId();
        _cellSize = cellSize;
        _columns = cellCount(field.width);
        _rows = cellCount(field.height);
        _cells.assign(_columns * _rows + 1, {});
        // Room from the start, so that objects reaching a cell for the first time over a
        // battle make nothing.
        for (std::vector<Entry>& entries : _cells) {
            entries.reserve(kCellRoom);
        }
        _nextSerial = 0;
        _reach = 0.0f;
    }

    // Keeps `object`, whose shape lies within `bounds`.
    void insert(T* object, const engine::Rect& bounds) {
        auto& place = object->getGridPlace();
        place.grid = _id;
        place.serial = _nextSerial++;
        put(Entry{place.serial, object, bounds});
    }

    // After the object's position or shape changed, its shape now within `bounds`; nothing for
    // an object not kept.
    void move(T* object, const engine::Rect& bounds) {
        auto& place = object->getGridPlace();
        if (place.grid != _id) {
            return;
        }
        if (cellFor(object, bounds) == place.cell) {
            _cells[place.cell][place.index].bounds = bounds;
            widen(place.cell, object, bounds);
            return;
        }
        take(place.cell, place.index);
        put(Entry{place.serial, object, bounds});
    }

    void remove(T* object) {
        auto& place = object->getGridPlace();
        if (place.grid == _id) {
            take(place.cell, place.index);
            place.grid = MovingObject::GridPlace::kNoGrid;
        }
    }

    // Every kept object whose bounds meet `box`, oldest first; valid until the next search.
    const std::vector<Entry>& near(const engine::Rect& box) {
        const float reach = _reach + kSlack;
        const size_t left = column(box.getMinX() - reach);
        const size_t right = column(box.getMaxX() + reach);
        const size_t bottom = row(box.getMinY() - reach);
        const size_t top = row(box.getMaxY() + reach);
        _found.clear();
        for (size_t y = bottom; y <= top; ++y) {
            for (size_t x = left; x <= right; ++x) {
                collect(_cells[y * _columns + x], box);
            }
        }
        collect(_cells[outsized()], box);
        std::sort(_found.begin(), _found.end(),
                  [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
        return _found;
    }

private:
    static constexpr float kBulletCellSize = 64.0f;
    static constexpr size_t kCellRoom = 4;
    // Widens every search a little, so that rounding at a cell's border never hides an object.
    static constexpr float kSlack = 1.0f;

    size_t cellCount(float length) const {
        return static_cast<size_t>(std::max(1.0f, std::ceil(length / _cellSize)));
    }
    size_t clampedCell(float at, size_t count) const {
        const float cell = std::floor(at / _cellSize);
        if (!(cell > 0.0f)) {
            return 0;
        }
        return std::min(static_cast<size_t>(cell), count - 1);
    }
    size_t column(float x) const { return clampedCell(x, _columns); }
    size_t row(float y) const { return clampedCell(y, _rows); }
    size_t cellOf(const engine::Vec2& at) const { return row(at.y) * _columns + column(at.x); }

    // Touching counts, and a little more, so that rounding never parts two that touch.
    static bool meet(const engine::Rect& a, const engine::Rect& b) {
        return a.getMinX() <= b.getMaxX() + kSlack && b.getMinX() <= a.getMaxX() + kSlack &&
               a.getMinY() <= b.getMaxY() + kSlack && b.getMinY() <= a.getMaxY() + kSlack;
    }

    void collect(const std::vector<Entry>& entries, const engine::Rect& box) {
        for (const Entry& entry : entries) {
            if (meet(entry.bounds, box)) {
                _found.push_back(entry);
            }
        }
    }

    // The list of the objects that reach further than half a cell, after the cells.
    size_t outsized() const { return _cells.size() - 1; }
    static float reachOf(const T* object, const engine::Rect& bounds) {
        const engine::Vec2& at = object->getPosition();
        return std::max({at.x - bounds.getMinX(), bounds.getMaxX() - at.x, at.y - bounds.getMinY(),
                         bounds.getMaxY() - at.y});
    }
    size_t cellFor(const T* object, const engine::Rect& bounds) const {
        return reachOf(object, bounds) > _cellSize / 2.0f ? outsized()
                                                          : cellOf(object->getPosition());
    }
    // A search's reach covers the bounds of every object in a cell from its centre.
    void widen(size_t cell, const T* object, const engine::Rect& bounds) {
        if (cell != outsized()) {
            _reach = std::max(_reach, reachOf(object, bounds));
        }
    }

    void put(const Entry& entry) {
        const size_t cell = cellFor(entry.object, entry.bounds);
        auto& place = entry.object->getGridPlace();
        std::vector<Entry>& entries = _cells[cell];
        place.cell = cell;
        place.index = entries.size();
        entries.push_back(entry);
        widen(cell, entry.object, entry.bounds);
    }
    // Out of its cell; the cell's last entry takes its slot, as a search sorts them anyway.
    void take(size_t cell, size_t index) {
        std::vector<Entry>& entries = _cells[cell];
        entries[index] = entries.back();
        entries[index].object->getGridPlace().index = index;
        entries.pop_back();
    }

    // A grid's own, never given to another one or again after an emptying, so that an object
    // kept before is never taken for one kept now. Nothing depends on its value.
    static uint64_t newId() {
        static std::atomic<uint64_t> last{MovingObject::GridPlace::kNoGrid};
        return ++last;
    }

    uint64_t _id = newId();
    std::vector<std::vector<Entry>> _cells;
    float _cellSize = kBulletCellSize;
    size_t _columns = 1;
    size_t _rows = 1;
    uint64_t _nextSerial = 0;
    float _reach = 0.0f;
    std::vector<Entry> _found;
};

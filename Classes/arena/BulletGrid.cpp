/*
 * Buckets bullets by the cell of their centre and answers box searches from the few cells a box
 * can reach. Each kept bullet has one entry in a cell and one slot that remembers that cell and
 * its serial, and insert, move and remove keep the two in step. The grid reads a position only on
 * insert and move, so a bullet that has moved stays in its old cell until move is called.
 */
#include "arena/BulletGrid.h"

#include <algorithm>
#include <cmath>

#include "world/Bullet.h"

namespace {

// About twice the longest bullet box, so a search touches a handful of cells.
constexpr float kCellSize = 128.0f;
// Widens every search a little, so that rounding at a cell's border never hides a bullet.
constexpr float kSlack = 1.0f;

size_t clampedCell(float at, size_t count) {
    const float cell = std::floor(at / kCellSize);
    // The negated test sends NaN to cell 0 along with negative positions.
    if (!(cell > 0.0f)) {
        return 0;
    }
    return std::min(static_cast<size_t>(cell), count - 1);
}

}  // namespace

void BulletGrid::reset(const engine::Size& field) {
    // At least one column and row, so that count - 1 in clampedCell cannot wrap below zero. A
    // width of 1000 gives ceil(7.8) = 8 columns.
    _columns = static_cast<size_t>(std::max(1.0f, std::ceil(field.width / kCellSize)));
    _rows = static_cast<size_t>(std::max(1.0f, std::ceil(field.height / kCellSize)));
    _cells.assign(_columns * _rows, {});
    _slots.clear();
    _nextSerial = 0;
    _reach = 0.0f;
}

size_t BulletGrid::column(float x) const {
    return clampedCell(x, _columns);
}

size_t BulletGrid::row(float y) const {
    return clampedCell(y, _rows);
}

size_t BulletGrid::cellOf(float x, float y) const {
    return row(y) * _columns + column(x);
}

void BulletGrid::insert(Bullet* bullet) {
    const engine::Vec2& at = bullet->getPosition();
    // Grows only until the next reset; removing the largest bullet does not shrink it.
    const engine::Size& size = bullet->getContentSize();
    // The box turns with the bullet: its longer side bounds it either way.
    _reach = std::max(_reach, std::max(size.width, size.height) / 2.0f);
    const size_t cell = cellOf(at.x, at.y);
    _slots[bullet] = Slot{cell, _nextSerial};
    _cells[cell].push_back(Entry{_nextSerial, bullet});
    ++_nextSerial;
}

void BulletGrid::take(size_t cell, const Bullet* bullet) {
    std::vector<Entry>& entries = _cells[cell];
    auto found = std::find_if(entries.begin(), entries.end(),
                              [bullet](const Entry& entry) { return entry.bullet == bullet; });
    // The last entry fills the gap, which breaks the order within a cell; near sorts by serial to
    // restore it.
    if (found != entries.end()) {
        *found = entries.back();
        entries.pop_back();
    }
}

void BulletGrid::move(Bullet* bullet) {
    auto slot = _slots.find(bullet);
    if (slot == _slots.end()) {
        return;
    }
    const engine::Vec2& at = bullet->getPosition();
    const size_t cell = cellOf(at.x, at.y);
    if (cell == slot->second.cell) {
        return;
    }
    take(slot->second.cell, bullet);
    // The old serial goes along, so changing cells does not change a bullet's place in the search
    // order.
    _cells[cell].push_back(Entry{slot->second.serial, bullet});
    slot->second.cell = cell;
}

void BulletGrid::remove(const Bullet* bullet) {
    auto slot = _slots.find(bullet);
    if (slot == _slots.end()) {
        return;
    }
    // The remembered cell is used, not the position, so the bullet itself is not read here.
    take(slot->second.cell, bullet);
    _slots.erase(slot);
}

const std::vector<Bullet*>& BulletGrid::near(const engine::Rect& box) {
    // With a reach of 30, a box starting at x = 280 is searched from 249, so from column 1 rather
    // than 2.
    const float reach = _reach + kSlack;
    const size_t left = column(box.getMinX() - reach);
    const size_t right = column(box.getMaxX() + reach);
    const size_t bottom = row(box.getMinY() - reach);
    const size_t top = row(box.getMaxY() + reach);
    _found.clear();
    for (size_t y = bottom; y <= top; ++y) {
        for (size_t x = left; x <= right; ++x) {
            const std::vector<Entry>& entries = _cells[y * _columns + x];
            _found.insert(_found.end(), entries.begin(), entries.end());
        }
    }
    std::sort(_found.begin(), _found.end(),
              [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    _result.clear();
    for (const Entry& entry : _found) {
        _result.push_back(entry.bullet);
    }
    return _result;
}

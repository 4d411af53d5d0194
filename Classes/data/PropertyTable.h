#pragma once

#include <map>
#include <utility>
#include <vector>

// The rows of one configuration table with their ID index. Pointers handed out stay valid
// until the table is replaced (the game loads each table once).
template <class Record>
class PropertyTable {
public:
    unsigned getCount() const { return static_cast<unsigned>(_rows.size()); }

    // The row, or null past the end.
    const Record* at(unsigned index) const {
        return index < _rows.size() ? &_rows[index] : nullptr;
    }
    // The row, or the last row past the end; null only when the table is empty.
    const Record* atClamped(unsigned index) const {
        if (_rows.empty()) {
            return nullptr;
        }
        return &_rows[index < _rows.size() ? index : _rows.size() - 1];
    }
    // The first row with this ID, or null.
    const Record* byId(unsigned id) const {
        auto found = _byId.find(id);
        return found == _byId.end() ? nullptr : found->second;
    }
    const std::vector<Record>& getRows() const { return _rows; }

    void replace(std::vector<Record>&& rows) {
        _rows = std::move(rows);
        _byId.clear();
        for (const Record& row : _rows) {
            _byId.emplace(row.ID, &row);  // never replaces: a repeated ID keeps the first row
        }
    }

private:
    std::vector<Record> _rows;
    std::map<unsigned, const Record*> _byId;
};

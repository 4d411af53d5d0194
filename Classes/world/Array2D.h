#pragma once

#include <algorithm>
#include <memory>
#include <vector>

// A row-major grid that owns its elements: (x, y) lives at index x + y × width. Slots start
// empty. Copying is refused because two grids would then own the same elements.
template <typename T>
class Array2D {
public:
    Array2D(int width, int height)
        : _width(std::max(width, 0)),
          _height(std::max(height, 0)),
          _elements(static_cast<size_t>(_width) * static_cast<size_t>(_height)) {}
    Array2D(const Array2D&) = delete;
    Array2D& operator=(const Array2D&) = delete;
    Array2D(Array2D&&) = default;
    Array2D& operator=(Array2D&&) = default;

    // An index outside the grid falls back to the first element, so a caller that strays past
    // the edge still gets a cell; only a grid without slots answers null.
    T* Get(int x, int y) const {
        if (_elements.empty()) {
            return nullptr;
        }
        return _elements[static_cast<size_t>(IndexOf(x, y))].get();
    }

    // The index Get reads for (x, y): x + y × width, or 0 outside the grid.
    int IndexOf(int x, int y) const {
        const long long index = indexOf(x, y);
        return isInside(index) ? static_cast<int>(index) : 0;
    }

    // Takes ownership; an index outside the grid drops the element.
    void Set(int x, int y, std::unique_ptr<T> element) {
        const long long index = indexOf(x, y);
        if (isInside(index)) {
            _elements[static_cast<size_t>(index)] = std::move(element);
        }
    }

    int Size() const { return _width * _height; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    long long indexOf(int x, int y) const {
        return static_cast<long long>(x) + static_cast<long long>(y) * _width;
    }
    bool isInside(long long index) const {
        return index >= 0 && index < static_cast<long long>(_elements.size());
    }

    int _width;
    int _height;
    std::vector<std::unique_ptr<T>> _elements;
};

#pragma once

#include <cairo.h>

#include <string>

namespace gen {

// An ARGB picture with a Cairo context on it; owns both.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return _cr; }
    cairo_surface_t* surface() const { return _surface; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Writes the picture as PNG; false when the file cannot be written.
    bool writePng(const std::string& path) const;

private:
    void release();

    int _width = 0;
    int _height = 0;
    cairo_surface_t* _surface = nullptr;
    cairo_t* _cr = nullptr;
};

}  // namespace gen

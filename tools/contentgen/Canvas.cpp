/*
 * Owns a cairo image surface and the context that draws on it, and saves the picture as PNG.
 * Moving hands both over and leaves the source with null pointers, so each pair is released once.
 */
#include "Canvas.h"

#include <utility>

namespace gen {

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    release();
}

Canvas::Canvas(Canvas&& other) noexcept
    : _width(other._width),
      _height(other._height),
      _surface(std::exchange(other._surface, nullptr)),
      _cr(std::exchange(other._cr, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        release();
        _width = other._width;
        _height = other._height;
        _surface = std::exchange(other._surface, nullptr);
        _cr = std::exchange(other._cr, nullptr);
    }
    return *this;
}

// The context goes before the surface it draws on, and the nulls make a second call do nothing.
void Canvas::release() {
    if (_cr)
        cairo_destroy(_cr);
    if (_surface)
        cairo_surface_destroy(_surface);
    _cr = nullptr;
    _surface = nullptr;
}

bool Canvas::writePng(const std::string& path) const {
    // Finishes pending drawing so that the file holds all of it.
    cairo_surface_flush(_surface);
    return cairo_surface_write_to_png(_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace gen

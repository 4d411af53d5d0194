/*
 * Loads packed sprite sheets and draws single frames from them by name, plain or as nine-slices.
 * The constructor reads each sheet's frame list and texture, and more pictures can be added later
 * as frames of their own. Lookups go through one function that reports a missing name, after which
 * sizes are 0 and drawing does nothing. The texture map owns the surfaces; frame entries only
 * borrow them until the destructor releases them.
 */
#include "FrameAtlas.h"

#include <cmath>
#include <cstdio>

#include "PlistReader.h"

namespace gen {

FrameAtlas::FrameAtlas(const std::string& resources) {
    for (const char* sheet : {"uiSheet", "ui1Sheet", "tankSheet", "shadowSheet"}) {
        FrameList list;
        // A sheet whose list cannot be read is skipped, so the atlas may hold only some of the
        // sheets.
        if (!readFramePlist(resources + "/res/" + sheet + ".plist", list))
            continue;
        cairo_surface_t* texture = cairo_image_surface_create_from_png(
            (resources + "/res/" + list.textureFileName).c_str());
        _textures[sheet] = texture;
        // Names share one map across the sheets, so a repeated name ends up with the frame loaded
        // last.
        for (const PackedFrame& f : list.frames)
            _frames[f.name] = {f, texture};
    }
}

void FrameAtlas::addPicture(const std::string& name, const std::string& path) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    _textures[path] = picture;
    // The frame starts at (0, 0) and spans the whole picture, so drawing treats it like a packed
    // one.
    _frames[name] = {{name, 0, 0, cairo_image_surface_get_width(picture),
                      cairo_image_surface_get_height(picture)},
                     picture};
}

FrameAtlas::~FrameAtlas() {
    for (auto& [name, texture] : _textures)
        cairo_surface_destroy(texture);
}

const FrameAtlas::Entry* FrameAtlas::find(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        std::fprintf(stderr, "korvane_review: no frame %s\n", name.c_str());
        return nullptr;
    }
    // The pointer leads into the map; std::map keeps it valid when further frames are inserted.
    return &it->second;
}

int FrameAtlas::width(const std::string& name) const {
    const Entry* e = find(name);
    return e ? e->frame.width : 0;
}

int FrameAtlas::height(const std::string& name) const {
    const Entry* e = find(name);
    return e ? e->frame.height : 0;
}

void FrameAtlas::draw(cairo_t* cr, int canvasHeight, const std::string& name, double x, double y,
                      double degrees, double scale) const {
    const Entry* e = find(name);
    if (!e)
        return;
    const PackedFrame& f = e->frame;
    cairo_save(cr);
    // The origin moves to the sprite's centre first, so that rotation and scaling happen around
    // it. Subtracting y turns the y-up position into Cairo's y-down one.
    cairo_translate(cr, x, canvasHeight - y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, scale, scale);
    // The clip hides neighbouring frames, since the source below is the whole sheet.
    cairo_rectangle(cr, -f.width / 2.0, -f.height / 2.0, f.width, f.height);
    cairo_clip(cr);
    // Shifts the sheet so that the frame's corner lands on the clip's corner: with f.x = 200 and
    // width 50 the sheet starts at -225, which puts x = 200 at -25.
    cairo_set_source_surface(cr, e->texture, -f.width / 2.0 - f.x, -f.height / 2.0 - f.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void FrameAtlas::drawSliced(cairo_t* cr, int canvasHeight, const std::string& name, double x,
                            double y, double w, double h, double left, double top, double right,
                            double bottom) const {
    const Entry* e = find(name);
    if (!e)
        return;
    const PackedFrame& f = e->frame;
    // Source and target edges of the three columns and rows.
    const double sx[4] = {0, left, f.width - right, double(f.width)};
    const double sy[4] = {0, top, f.height - bottom, double(f.height)};
    // Caps keep their source size and the middle takes the rest: a 56-wide frame with 27-pixel
    // caps drawn 500 wide stretches its 2-pixel middle to 446.
    const double tx[4] = {0, left, w - right, w};
    const double ty[4] = {0, top, h - bottom, h};
    const double ox = x - w / 2, oy = canvasHeight - y - h / 2;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j];
            double tw = tx[i + 1] - tx[i], th = ty[j + 1] - ty[j];
            // Empty slices are skipped, as they would divide by zero or give Cairo a scale that
            // cannot be inverted. Zero insets are therefore allowed.
            if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0)
                continue;
            cairo_save(cr);
            // The clip is set in canvas coordinates, so it has to come before the slice's own
            // translation and scale.
            cairo_rectangle(cr, ox + tx[i], oy + ty[j], tw, th);
            cairo_clip(cr);
            cairo_translate(cr, ox + tx[i], oy + ty[j]);
            cairo_scale(cr, tw / sw, th / sh);
            cairo_set_source_surface(cr, e->texture, -f.x - sx[i], -f.y - sy[j]);
            // The filter belongs to the current source pattern, so it must be set again after each
            // cairo_set_source_surface.
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
}

}  // namespace gen

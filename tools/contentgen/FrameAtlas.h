#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "SpriteSheet.h"

namespace gen {

// All frames of the game's four sheets with their textures, for drawing review scenes the way
// the game places sprites: by centre, in y-up coordinates of a 1920 x 1440 design screen.
class FrameAtlas {
public:
    explicit FrameAtlas(const std::string& resources);
    ~FrameAtlas();
    FrameAtlas(const FrameAtlas&) = delete;
    FrameAtlas& operator=(const FrameAtlas&) = delete;

    bool ok() const { return !_frames.empty(); }
    // Adds a plain picture file as one more frame under the given name.
    void addPicture(const std::string& name, const std::string& path);
    int width(const std::string& name) const;
    int height(const std::string& name) const;
    // Draws a frame centred on (x, y), y up from the bottom of a canvas of the given height,
    // turned clockwise by degrees and scaled.
    void draw(cairo_t* cr, int canvasHeight, const std::string& name, double x, double y,
              double degrees = 0, double scale = 1) const;
    // Draws a frame as a nine-slice of the given size: insets are left, top, right, bottom caps.
    void drawSliced(cairo_t* cr, int canvasHeight, const std::string& name, double x, double y,
                    double w, double h, double left, double top, double right, double bottom) const;

private:
    struct Entry {
        PackedFrame frame;
        cairo_surface_t* texture;
    };
    const Entry* find(const std::string& name) const;

    std::map<std::string, Entry> _frames;
    std::map<std::string, cairo_surface_t*> _textures;
};

}  // namespace gen

#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

class Renderer;

// What the Director draws into: a framebuffer of some pixel size with a renderer for it. The
// platform's GL view is one; headless there is none, and the Director's frame size stands.
class View : public Ref {
public:
    // The drawable size in pixels.
    virtual Size getFrameSize() const = 0;
    virtual Renderer* getRenderer() const = 0;
    // The frame drawn last, before it is shown, as a PNG; false when it could not be saved.
    bool saveScreenshot(const std::string& path) const;
};

}  // namespace engine

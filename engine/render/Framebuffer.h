#pragma once

#include "engine/base/Retained.h"

namespace engine {

class Texture2D;

// A framebuffer that draws into a texture. The GL object is made on first use under a context
// and made again after the context was lost; the texture keeps the pixels on the CPU side.
class Framebuffer {
public:
    // `texture` is retained.
    explicit Framebuffer(Texture2D* texture);
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // The GL name under the current context, made when needed; 0, with a log line, when the
    // framebuffer cannot be completed.
    unsigned getName();
    Texture2D* getTexture() const { return _texture.get(); }

private:
    Retained<Texture2D> _texture;
    unsigned _name = 0;
    unsigned _generation = 0;
};

}  // namespace engine

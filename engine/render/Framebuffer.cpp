/*
 * Makes the GL framebuffer lazily in getName() and trusts its name only in the generation it was
 * made in.
 */
#include "engine/render/Framebuffer.h"

#include "engine/base/Log.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"

namespace engine {

Framebuffer::Framebuffer(Texture2D* texture) : _texture(texture) {}

Framebuffer::~Framebuffer() {
    // Under a newer context the same number may belong to another framebuffer, so a stale one is
    // just forgotten.
    if (_name != 0 && isGLReady() && _generation == getGLGeneration()) {
        glDeleteFramebuffers(1, &_name);
    }
}

unsigned Framebuffer::getName() {
    if (!isGLReady()) {
        return 0;
    }
    if (_name != 0 && _generation == getGLGeneration()) {
        return _name;
    }
    _generation = getGLGeneration();
    glGenFramebuffers(1, &_name);
    glBindFramebuffer(GL_FRAMEBUFFER, _name);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(),
                           0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        logError("Framebuffer: the framebuffer is incomplete");
        glDeleteFramebuffers(1, &_name);
        // With the name back at 0, the next call tries again instead of returning a deleted
        // framebuffer.
        _name = 0;
    }
    return _name;
}

}  // namespace engine

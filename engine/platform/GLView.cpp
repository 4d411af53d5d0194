#include "engine/platform/GLView.h"

// What every platform's view shares; the window or canvas itself is the platform's own file's.
namespace engine {

namespace {

GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

}  // namespace

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

const GLContextAttrs& GLView::getGLContextAttrs() {
    return contextAttrs();
}

GLView* GLView::create(const std::string& name, int width, int height, bool fullscreen) {
    auto* view = new GLView();
    // The result of init goes to autoreleased along with the view. An init that fails has no
    // window or context left, so destroying such a view finds nothing to release.
    return autoreleased(view, view->init(name, width, height, fullscreen));
}

}  // namespace engine

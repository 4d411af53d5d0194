/*
 * Hands the lifecycle listener to the Director's view when that is a GLView, checking at each use
 * whether the view was replaced, and detaches it on destruction.
 */
#include "engine/platform/ViewBackend.h"

#include <utility>

#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace engine {

ViewBackend::~ViewBackend() {
    if (auto* installed = dynamic_cast<GLView*>(Director::getInstance()->getOpenGLView())) {
        installed->setLifecycleListener(nullptr);
    }
}

GLView* ViewBackend::view() {
    auto* installed = dynamic_cast<GLView*>(Director::getInstance()->getOpenGLView());
    if (installed != nullptr && installed != _listened) {
        installed->setLifecycleListener(_lifecycle);
        _listened = installed;
    }
    return installed;
}

bool ViewBackend::saveScreenshot(const std::string& path) {
    GLView* installed = view();
    return installed != nullptr && installed->saveScreenshot(path);
}

void ViewBackend::setLifecycleListener(LifecycleListener listener) {
    _lifecycle = std::move(listener);
    // Forgetting the last view makes view() pass on the new listener even when the same view is
    // still installed.
    _listened = nullptr;
    view();
}

}  // namespace engine

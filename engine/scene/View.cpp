/*
 * Saves the renderer's pixels as a PNG, and fails when there is no renderer.
 */
#include "engine/scene/View.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

bool View::saveScreenshot(const std::string& path) const {
    Renderer* renderer = getRenderer();
    return renderer != nullptr && renderer->readPixels().saveToPNG(path);
}

}  // namespace engine

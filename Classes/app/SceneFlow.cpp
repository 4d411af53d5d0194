#include "app/SceneFlow.h"

#include <utility>

#include "engine/platform/EngineReset.h"

namespace {

SceneFlow::Entry& entry() {
    static SceneFlow::Entry installed;
    return installed;
}

std::vector<std::string>& unloadedContent() {
    static std::vector<std::string> files;
    return files;
}

// As at start, before the first loading scene installed the flow and listed what it missed.
const engine::ResetStep kForgetTheFlow([] {
    entry() = nullptr;
    unloadedContent().clear();
});

}  // namespace

void SceneFlow::setEntry(Entry installed) {
    entry() = std::move(installed);
}

void SceneFlow::enter(EGameSceneType sceneType, EGameMode mode) {
    if (entry()) {
        entry()(sceneType, mode);
    }
}

const std::vector<std::string>& SceneFlow::getUnloadedContent() {
    return unloadedContent();
}

void SceneFlow::setUnloadedContent(std::vector<std::string> files) {
    unloadedContent() = std::move(files);
}

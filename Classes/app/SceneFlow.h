#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/GameMode.h"

// How a screen asks for the next one. Every change of screen passes through the loading scene,
// which stands above all the screens it opens; they only say where to go, and the loading scene
// installs how that is done.
class SceneFlow {
public:
    using Entry = std::function<void(EGameSceneType sceneType, EGameMode mode)>;

    // Installed by the loading scene at start-up; until then no screen changes.
    static void setEntry(Entry entry);
    // Through a fresh loading scene to the scene of that type and mode.
    static void enter(EGameSceneType sceneType, EGameMode mode);

    // The tables and sheets the first loading could not read and nothing stands in for, in
    // loading order: a damaged installation the home scene tells the player about.
    static const std::vector<std::string>& getUnloadedContent();
    static void setUnloadedContent(std::vector<std::string> files);
};

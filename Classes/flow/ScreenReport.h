#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"

namespace engine {
class Scene;
}

// What the screen shows a player right now, for a program that lets tests look into the game
// from outside (the browser page tells its tests through it): the scene, the dialog or panel on
// top, the saved progress, the player's tank and shots, and what a finger can press, each where
// it lies in the window.
class ScreenReport {
public:
    // Something a finger can press: a button, a text field, the stick, the fire or dash button.
    struct Target {
        std::string kind;
        // The class of the scene or layer that holds it.
        std::string owner;
        int tag = 0;
        // The name of a button's normal picture; empty for none.
        std::string picture;
        // In window pixels, y down from the top-left corner.
        engine::Rect window;
    };

    // "loading", "home", "menu" (a shop or the stage selection), "arena", "level", or empty
    // between scenes.
    static std::string sceneName(engine::Scene* scene);
    // The top-most dialog or panel: "leave", "pause", "revive", "result", "rate", "stages",
    // "bulletShop", "skinShop", "board", or empty for none.
    static std::string layerName(engine::Scene* scene);
    // Every target whose middle shows in the window, the top-most first.
    static std::vector<Target> targets(engine::Scene* scene);

    // All of it for the running scene as one JSON object, with the frames run so far, the draw
    // calls of the last one, the saves and the battle.
    static std::string toJson();
};

#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"

// The game's life cycle: start-up opens the first loading scene; going to the background
// stops the frame loop and the sound, coming back starts them again.
class GameApplication : public engine::Application {
public:
    // What the game's GL context asks for: 8 bits a colour channel, depth 24, stencil 8.
    static engine::GLContextAttrs contextAttrs();

    // Has the platform open the view "Korvane" when the engine has none, then starts the game.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses the sound and posts "msg_did_enter".
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The display (1/60 s frames, the design resolution 1920 x 1440 with no border), the
    // sounds, and the first loading scene as the running scene.
    static void startGame();
};

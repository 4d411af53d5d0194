#pragma once

#include "engine/platform/Application.h"

// The desktop program's life cycle until the game brings its own start-up: it sets the display
// up as the game will and shows an empty scene, so the window, the loop and the command line
// can be run and checked.
class DesktopApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

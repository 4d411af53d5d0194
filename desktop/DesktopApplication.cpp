/*
 * Sets up the shared director when the program has launched, with a 60 Hz frame interval, a 1920 ×
 * 1440 design size and an empty first scene, and stops and restarts its animation as the program
 * leaves and regains the foreground.
 */
#include "DesktopApplication.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

bool DesktopApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(1920.0f, 1440.0f, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(engine::Scene::create());
    return true;
}

void DesktopApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void DesktopApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

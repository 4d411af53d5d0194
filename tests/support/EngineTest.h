#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/event/Event.h"
#include "engine/event/Touch.h"
#include "engine/platform/RunLoop.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"

// A running scene on a fresh Director, stepped by hand at a fixed frame time.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        director()->reset();
        director()->setDesignResolutionSize(1920, 1440, engine::ResolutionPolicy::NO_BORDER);
        director()->setFrameSize(1920, 1440);
        engine::Random::seed(1);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }

    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // Frames through the run loop the game uses, on the headless platform.
    static void step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            engine::RunLoop::step(dt);
        }
    }

    // Touches reach the dispatcher as the input mapper hands them over.
    static void send(engine::EventTouch::Phase phase, engine::Touch* finger) {
        engine::EventTouch event(phase, finger);
        director()->getEventDispatcher()->dispatchEvent(&event);
    }

    // A finger that goes down at `at`, moves through `path` and lifts, all within one frame.
    static void press(const engine::Vec2& at, const std::vector<engine::Vec2>& path = {}) {
        engine::Touch* finger = engine::Touch::create(0, at);
        send(engine::EventTouch::Phase::BEGAN, finger);
        for (const engine::Vec2& point : path) {
            finger->moveTo(point);
            send(engine::EventTouch::Phase::MOVED, finger);
        }
        send(engine::EventTouch::Phase::ENDED, finger);
    }

    engine::Scene* scene = nullptr;
};

#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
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

    static void step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            director()->mainLoop(dt);
        }
    }

    engine::Scene* scene = nullptr;
};

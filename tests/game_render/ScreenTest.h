#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "game/FreshSettings.h"
#include "game/RecordingAudioEngine.h"
#include "game/RecordingHost.h"
#include "game_render/GameRenderTest.h"

namespace engine {
class Scene;
}

// A window shape the game must look right in.
struct Aspect {
    const char* name;
    int width;
    int height;
};

// The game's screens at their design resolution (1920 x 1440, no border) in a window of the
// case's shape, over a fresh store, the game's tables and animations, and a host and audio
// that write down every call. The random generator is seeded and the wall clock moves only
// with the frames, so every run draws the same.
class ScreenTest : public GameRenderTest, public ::testing::WithParamInterface<Aspect> {
protected:
    ScreenTest() : GameRenderTest(GetParam().width, GetParam().height) {}
    void SetUp() override;
    void TearDown() override;

    // Makes `scene` the running scene and runs `seconds` of frames; the last frame drawn.
    engine::Image show(engine::Scene* scene, float seconds);
    // Runs `seconds` more of frames; the last frame drawn.
    engine::Image advance(float seconds);
    // Runs one more frame, without reading it back.
    void stepFrame();
    // The last frame drawn.
    static engine::Image lastFrame();
    // The window pixel showing the design point.
    static uint32_t at(const engine::Image& frame, const engine::Vec2& design);
    // Saves the frame as "<what>_<aspect>.png" among the suite's pictures.
    void save(const engine::Image& frame, const std::string& what) const;

    // Taken before the fresh store moves the data folder away, so the pictures outlive the test.
    const std::string picturesFolder =
        engine::FileUtils::getInstance()->getWritablePath() + "pictures/";
    FreshSettings settings;
    RecordingHost* host = nullptr;
    RecordingAudioEngine* audio = nullptr;
    double now = 1700000000000.0;
};

inline void PrintTo(const Aspect& aspect, std::ostream* out) {
    *out << aspect.name;
}

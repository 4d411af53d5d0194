#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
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

    // Makes `scene` the running scene and runs `seconds` of frames, drawing only the last,
    // which it returns.
    engine::Image show(engine::Scene* scene, float seconds);
    // Runs `seconds` more of frames, drawing only the last, which it returns.
    engine::Image advance(float seconds);
    // Runs one more frame, without reading it back.
    void stepFrame();
    // Runs one more frame as a headless run does, drawing nothing: for frames passed only to
    // reach a moment, which cost the software GL most of the time otherwise.
    void stepFrameUndrawn();
    // The running scene drawn as it stands, as a frame draws it, without a frame passing.
    static engine::Image drawnNow();
    // The last frame drawn.
    static engine::Image lastFrame();
    // The window pixel showing the design point.
    static uint32_t at(const engine::Image& frame, const engine::Vec2& design);
    // Saves the frame as "<what>_<aspect>.png" among the suite's pictures.
    void save(const engine::Image& frame, const std::string& what) const;

    // The box a node covers on screen, in design units.
    static engine::Rect screenBox(const engine::Node* node);
    static bool overlap(const engine::Rect& a, const engine::Rect& b);
    // Checks one area of the running scene as it stands: every button and every text under
    // `root` that shows lies inside `panel` (the visible area when null; a button's own text
    // inside its button) and draws there, so that hiding it changes its pixels; no two
    // buttons overlap, and no text overlaps another or a button it is not on. What a scroll
    // view has moved out of its box is left out.
    // What lies under `leftOut` (the battlefield under a HUD) is not checked.
    void expectPiecesInPlace(const std::string& screen, engine::Node* root,
                             const engine::Node* panel = nullptr,
                             const engine::Node* leftOut = nullptr);
    // The battle's result: its board with what it says, and the rest of the layer (the
    // buttons below it) on the visible area.
    void expectResultInPlace(const std::string& screen, engine::Node* battle);
    // The first node of the kind in the tree under `root`, depth first; null when none.
    template <class T>
    static T* find(engine::Node* root) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
            if (T* below = find<T>(child)) {
                return below;
            }
        }
        return nullptr;
    }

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

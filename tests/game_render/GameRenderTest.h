#pragma once

#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "render/RenderFixture.h"

// Game classes drawn on the software GL over the build's generated resources, with the four
// sprite sheets of the game loaded as the first loading scene loads them.
class GameRenderTest : public RenderTest {
protected:
    static constexpr int kWindowWidth = 640;
    static constexpr int kWindowHeight = 480;

    GameRenderTest(int width = kWindowWidth, int height = kWindowHeight)
        : RenderTest(width, height) {}

    void SetUp() override;
    void TearDown() override;

    // Writes the frame to "<test data folder>/pictures/<name>.png" for a person to look at;
    // false when it cannot be written.
    static bool savePicture(const engine::Image& frame, const std::string& name);

private:
    std::vector<std::string> _savedSearchPaths;
};

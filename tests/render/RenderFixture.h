#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/Image.h"

namespace engine {
class GLView;
class Scene;
class Texture2D;
}  // namespace engine

// Every test of the suite draws into one offscreen window, made on first use and kept for the
// program's life. Design units are window pixels: the design area is the window.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // A suite that wants a larger window passes its size; the window follows the last size
    // asked for.
    RenderTest(int width = kWidth, int height = kHeight) : _width(width), _height(height) {}

    void SetUp() override;
    void TearDown() override;

    static engine::GLView* sharedView(int width = kWidth, int height = kHeight);
    // Runs one frame with `scene` as the running scene and returns what the window shows.
    engine::Image drawFrame(engine::Scene* scene);
    // A folder in the test's data folder for files a test writes; it becomes the only
    // resource root.
    static std::string scratchFolder();

private:
    int _width;
    int _height;
};

// A width x height texture of one straight (not premultiplied) colour.
engine::Texture2D* solidTexture(const engine::Color4B& color, int width = 16, int height = 16);

// RGBA packed as Image::getPixel returns it.
constexpr uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a;
}

// The pixel at design point (x, y), y up, of a frame the size of the window.
uint32_t pixelAt(const engine::Image& frame, int x, int y);

// "#rrggbbaa", for readable failures.
std::string hex(uint32_t pixel);

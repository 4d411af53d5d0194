// How the renderer batches a frame of many sprites: one texture should be one draw call,
// two alternating textures a flush per sprite. Runs on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kSprites = 1000;

// One opaque texel is enough, as each sprite's scale gives it its size on screen. Every call makes
// a texture of its own.
Texture2D* solid(uint8_t r, uint8_t g, uint8_t b) {
    Image image;
    image.initWithRGBA(1, 1, {r, g, b, 255}, true);
    return Texture2D::createWithImage(image);
}

void drawSprites(benchmark::State& state, bool alternateTextures) {
    // Must come before the view is created, since SDL picks its video driver when video starts.
    // The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Director* director = Director::getInstance();
    GLView* view = GLView::create("bench", 960, 720);
    if (view == nullptr) {
        // SkipWithError does not leave the function by itself, so the return is needed.
        state.SkipWithError("no offscreen GL context");
        return;
    }
    director->setOpenGLView(view);
    director->setDesignResolutionSize(1920, 1440, ResolutionPolicy::NO_BORDER);
    Texture2D* textures[2] = {solid(255, 0, 0), solid(0, 0, 255)};
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        // When alternating, even sprites take the red texture and odd ones the blue, so no two
        // added in a row share one.
        Sprite* sprite = Sprite::createWithTexture(textures[alternateTextures ? i % 2 : 0]);
        sprite->setScale(24);
        // Forty sprites to a row: the last, i = 999, has column 39 and row 24 and lies at (1872,
        // 1344), inside the design size.
        sprite->setPosition(static_cast<float>(i % 40) * 48, static_cast<float>(i / 40) * 56);
        sprite->setRotation(static_cast<float>(i % 90));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    Renderer* renderer = director->getRenderer();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.counters["quads"] = renderer->getQuadCount();
    // The library may call this function several times to settle on an iteration count, so each
    // call has to leave the shared director ready for the next.
    director->reset();
    director->setOpenGLView(nullptr);
}

void BM_OneTexture(benchmark::State& state) {
    drawSprites(state, false);
}
void BM_AlternatingTextures(benchmark::State& state) {
    drawSprites(state, true);
}

}  // namespace

BENCHMARK(BM_OneTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlternatingTextures)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

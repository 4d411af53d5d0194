/*
 * Gives render tests a GL window, a director set up around it, and helpers that turn a scene into
 * pixels to compare. SetUp attaches the shared view and TearDown detaches it, so the context
 * outlives single tests while director and backend state do not. In between, drawFrame runs the
 * main loop once and reads the window back.
 */
#include "render/RenderFixture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/SdlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

GLView* RenderTest::sharedView(int width, int height) {
    static GLView* view = nullptr;
    // A test that made a context of its own leaves none current; start a fresh one.
    if (view == nullptr || !isGLReady() || view->getFrameSize() != Size(width, height)) {
        if (view != nullptr) {
            view->release();
        }
        view = GLView::create("render tests", width, height);
        if (view != nullptr) {
            view->retain();
        }
    }
    return view;
}

void RenderTest::SetUp() {
    PlatformBackend::setInstance(std::make_unique<SdlBackend>());
    GLView* view = sharedView(_width, _height);
    // A fatal failure here skips the test body, but GoogleTest still calls TearDown.
    ASSERT_NE(view, nullptr) << "no offscreen GL context";
    Director* director = Director::getInstance();
    director->setOpenGLView(view);
    director->setDesignResolutionSize(_width, _height, ResolutionPolicy::NO_BORDER);
}

void RenderTest::TearDown() {
    Director* director = Director::getInstance();
    // Undoes SetUp backwards: the director resets while its view is still attached, and the
    // backend goes last.
    director->reset();
    director->setOpenGLView(nullptr);
    PlatformBackend::setInstance(nullptr);
}

Image RenderTest::drawFrame(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene);
    } else if (director->getRunningScene() != scene) {
        director->replaceScene(scene);
    }
    // Zero elapsed time keeps time-driven changes out of the picture. Passing the running scene
    // again simply draws another frame of it.
    director->mainLoop(0.0f);
    return director->getRenderer()->readPixels();
}

Texture2D* solidTexture(const Color4B& color, int width, int height) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    }
    Image image;
    image.initWithRGBA(width, height, std::move(pixels), false);
    return Texture2D::createWithImage(image);
}

std::string RenderTest::scratchFolder() {
    // One folder per test: CTest runs the tests of this program side by side in separate
    // processes, and a shared folder would let one read the files another is writing.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests have slashes in their names, which would otherwise nest folders:
    // "Cases/ColorMatrix" becomes "Cases_ColorMatrix".
    std::replace(name.begin(), name.end(), '/', '_');
    std::string folder = FileUtils::getInstance()->getWritablePath() + "scratch/" + name;
    std::filesystem::create_directories(folder);
    FileUtils::getInstance()->setSearchPaths({folder});
    return folder + "/";
}

uint32_t pixelAt(const Image& frame, int x, int y) {
    // Image rows count from the top: in a 240-pixel frame, y = 50 reads row 189.
    return frame.getPixel(x, frame.getHeight() - 1 - y);
}

std::string hex(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "#%08x", pixel);
    return text;
}

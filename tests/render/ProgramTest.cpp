/*
 * Compiles a custom fragment shader, feeds it uniforms through a GLProgramState, draws with it and
 * judges the result by one pixel read back. The draw() helper does this through the RenderTest
 * window and the director, while the desktop test makes a view of its own and drives its Renderer
 * directly. The source colour (200, 100, 50) differs in all three channels, so a channel that
 * lands in the wrong place changes the pixel.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/2d/Sprite.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Colours through a 3 x 3 matrix, the way the game's hue shader does it.
const char* const kColorMatrixFrag = R"(
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_matrix;
uniform float u_alpha;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_matrix * c.rgb, c.a) * u_alpha;
}
)";

// Compiles on the spot, so a GL context must be current; a shader that fails to compile gives
// null.
GLProgram* colorMatrixProgram() {
    return GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert, kColorMatrixFrag);
}

}  // namespace

class ProgramTest : public RenderTest {
protected:
    // A sprite of (200, 100, 50) at (50, 50) drawn with `state`: the pixel under it.
    uint32_t draw(GLProgramState* state) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(200, 100, 50, 255)));
        sprite->setPosition(50, 50);
        sprite->setGLProgramState(state);
        // A new scene per call makes drawFrame replace the running one, so the same state can be
        // drawn again with a fresh sprite.
        Scene* scene = Scene::create();
        scene->addChild(sprite);
        return pixelAt(drawFrame(scene), 50, 50);
    }
};

struct MatrixCase {
    const char* name;
    // Nine factors in the order they are uploaded; GLSL takes them three at a time as columns. For
    // {0,1,0, 0,0,1, 1,0,0} red becomes 1 * 50, green 1 * 200 and blue 1 * 100; applied as rows
    // they would give (100, 50, 200) instead.
    std::array<float, 9> rows;
    uint32_t expected;
};

// Must stay in the namespace of MatrixCase, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const MatrixCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorMatrix : public ProgramTest, public ::testing::WithParamInterface<MatrixCase> {};

// The array goes up untransposed, so GLSL's `m * v` applies the transpose of the rows as
// written: the non-symmetric case tells the two apart.
TEST_P(ColorMatrix, TransformsTheColourAsTheMatrixSays) {
    GLProgram* program = colorMatrixProgram();
    ASSERT_NE(program, nullptr);
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformMat3("u_matrix", GetParam().rows);
    // GL starts uniforms at zero, and the shader multiplies its whole output by this one, so
    // leaving it unset would blank the sprite.
    state->setUniformFloat("u_alpha", 1.0f);
    EXPECT_EQ(hex(draw(state)), hex(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorMatrix,
    ::testing::Values(MatrixCase{"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, rgba(200, 100, 50)},
                      MatrixCase{"swapRedAndBlue", {0, 0, 1, 0, 1, 0, 1, 0, 0}, rgba(50, 100, 200)},
                      // Rows (0 1 0), (0 0 1), (1 0 0): the shader sees their transpose, which
                      // takes red from blue, green from red and blue from green.
                      MatrixCase{
                          "rowsArriveAsColumns", {0, 1, 0, 0, 0, 1, 1, 0, 0}, rgba(50, 200, 100)}),
    CaseName());

TEST_F(ProgramTest, UniformCallbacksRunBeforeEveryDraw) {
    GLProgramState* state = GLProgramState::create(colorMatrixProgram());
    state->setUniformFloat("u_alpha", 1.0f);
    int calls = 0;
    // The matrix comes from this callback alone, so the swapped colour proves that its write
    // reached the shader, and the counter proves that it ran once per draw. It holds a reference
    // to a local, so the state must not be drawn after the test body ends.
    state->setUniformCallback("u_matrix", [&calls](GLProgram* program, int location) {
        ++calls;
        program->setUniformMat3(location, {0, 0, 1, 0, 1, 0, 1, 0, 0});
    });
    EXPECT_EQ(hex(draw(state)), hex(rgba(50, 100, 200)));
    EXPECT_EQ(calls, 1);
    draw(state);
    EXPECT_EQ(calls, 2);
}

TEST_F(ProgramTest, FloatUniformsReachTheShader) {
    GLProgramState* state = GLProgramState::create(colorMatrixProgram());
    state->setUniformMat3("u_matrix", {1, 0, 0, 0, 1, 0, 0, 0, 1});
    state->setUniformFloat("u_alpha", 0.5f);
    // Half of (200, 100, 50); the background is black, so whatever shows through the
    // half-transparent sprite adds nothing to the colour.
    EXPECT_EQ(hex(draw(state)), hex(rgba(100, 50, 25)));
}

TEST_F(ProgramTest, ProgramThatFailsToCompileLogsTheDriverAndTheSpriteKeepsItsOwn) {
    LogCapture capture;
    GLProgram* broken = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                                        "void main() { gl_FragColor = nonsense; }");
    EXPECT_EQ(broken, nullptr);
    EXPECT_TRUE(capture.contains("cannot compile the fragment shader")) << capture.text();
    // The driver names what it did not know.
    EXPECT_TRUE(capture.contains("nonsense")) << capture.text();

    Sprite* sprite = Sprite::createWithTexture(solidTexture(Color4B(200, 100, 50, 255)));
    // The program is null here: the sprite is left without a custom state and still draws its
    // texture's plain colour.
    sprite->setGLProgram(broken);
    EXPECT_EQ(sprite->getGLProgramState(), nullptr);
    sprite->setPosition(50, 50);
    Scene* scene = Scene::create();
    scene->addChild(sprite);
    EXPECT_EQ(hex(pixelAt(drawFrame(scene), 50, 50)), hex(rgba(200, 100, 50)));
}

TEST_F(ProgramTest, ProgramsByNameAreSharedThroughTheCache) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    EXPECT_NE(cache->getGLProgram(GLProgramCache::kPositionTextureColor), nullptr);
    GLProgram* program = colorMatrixProgram();
    cache->addGLProgram(program, "color_matrix_test");
    EXPECT_EQ(cache->getGLProgram("color_matrix_test"), program);
    GLProgramState* state = GLProgramState::createWithGLProgramName("color_matrix_test");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram(), program);
    EXPECT_EQ(GLProgramState::createWithGLProgramName("no_such_program"), nullptr);
    // Adding null under a taken name clears the entry, so this name does not linger in the shared
    // cache.
    cache->addGLProgram(nullptr, "color_matrix_test");
    EXPECT_EQ(cache->getGLProgram("color_matrix_test"), nullptr);
}

// Where a driver offers no GLES context the same shaders run on desktop GL 2.1.
TEST(DesktopGLFallback, TheSameShadersDrawUnderGL21) {
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    GLContextAttrs desktopOnly = attrs;
    desktopOnly.allowGLES = false;
    GLView::setGLContextAttrs(desktopOnly);
    GLView* view = GLView::create("desktop", 64, 64);
    // Restored before the assertion, which returns early on failure and would otherwise leave
    // later views restricted to desktop GL.
    GLView::setGLContextAttrs(attrs);
    ASSERT_NE(view, nullptr);
    // No fixture or director holds this view, so the test keeps its own reference until the
    // release at the end, and then drains the pool itself.
    view->retain();
    EXPECT_EQ(view->getFlavour(), GLFlavour::DESKTOP_GL21);

    GLProgramState* state = GLProgramState::create(colorMatrixProgram());
    state->setUniformMat3("u_matrix", {0, 0, 1, 0, 1, 0, 1, 0, 0});
    state->setUniformFloat("u_alpha", 1.0f);
    Renderer* renderer = view->getRenderer();
    RenderView whole;
    whole.area = Rect(0, 0, 64, 64);
    whole.pixelWidth = whole.pixelHeight = 64;
    renderer->beginFrame(whole, Color4F(0, 0, 0, 1));
    // The quad has no texture, so the colour comes from its vertices; it fills the 64 x 64 view,
    // which puts the centre pixel well inside it.
    renderer->drawQuad(
        makeQuad(AffineTransform::identity(), Rect(0, 0, 64, 64), Color4B(200, 100, 50, 255)),
        nullptr, state, BlendFunc::premultiplied());
    renderer->endFrame();
    EXPECT_EQ(hex(renderer->readPixels().getPixel(32, 32)), hex(rgba(50, 100, 200)));
    view->release();
    AutoreleasePool::getInstance()->drain();
}

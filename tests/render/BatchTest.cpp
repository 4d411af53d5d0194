#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/render/GL.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

Renderer* renderer() {
    return Director::getInstance()->getRenderer();
}

}  // namespace

struct BatchCase {
    const char* name;
    int sprites;
    // Whether every other sprite uses a second texture, blend function or program state.
    bool alternateTextures;
    bool alternateBlend;
    bool alternateProgram;
    unsigned drawCalls;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

// RenderTest is already a GoogleTest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base class.
class Batching : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(Batching, FlushesOnlyWhenTheStateChanges) {
    const BatchCase& c = GetParam();
    Texture2D* first = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* second = solidTexture(Color4B(0, 255, 0, 255));
    // A uniform value of its own sets it apart from the sprites' usual state.
    GLProgramState* other =
        GLProgramState::createWithGLProgramName(GLProgramCache::kPositionTextureColor);
    other->setUniformFloat("u_unused", 0.5f);
    Scene* scene = Scene::create();
    for (int i = 0; i < c.sprites; ++i) {
        bool odd = i % 2 == 1;
        Sprite* sprite = Sprite::createWithTexture(c.alternateTextures && odd ? second : first);
        if (c.alternateBlend && odd) {
            sprite->setBlendFunc(BlendFunc::additive());
        }
        if (c.alternateProgram && odd) {
            sprite->setGLProgramState(other);
        }
        sprite->setPosition(static_cast<float>(i % kWidth), 100.0f);
        scene->addChild(sprite);
    }
    drawFrame(scene);
    EXPECT_EQ(renderer()->getDrawCalls(), c.drawCalls);
    EXPECT_EQ(renderer()->getQuadCount(), static_cast<unsigned>(c.sprites));
}

// The last case pins the batch size loosely: 9000 quads in two draw calls means that a batch holds
// at least 4500 and fewer than 9000.
INSTANTIATE_TEST_SUITE_P(
    Cases, Batching,
    ::testing::Values(BatchCase{"oneTexture", 1000, false, false, false, 1},
                      BatchCase{"alternatingTextures", 100, true, false, false, 100},
                      BatchCase{"alternatingBlend", 100, false, true, false, 100},
                      BatchCase{"alternatingProgramState", 100, false, false, true, 100},
                      // More quads than a batch holds still draws them all.
                      BatchCase{"overflowingOneBatch", 9000, false, false, false, 2}),
    CaseName());

TEST_F(RenderTest, AnOpaqueQuadReplacesWhatLiesBelowAndLaterQuadsBlendAgain) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    Sprite* replacing = Sprite::createWithTexture(solidTexture(Color4B(255, 0, 0, 128)));
    replacing->setBlendFunc(BlendFunc::opaque());
    replacing->setPosition(40, 100);
    scene->addChild(replacing);
    Sprite* blending = Sprite::createWithTexture(solidTexture(Color4B(0, 0, 255, 128)));
    blending->setPosition(100, 100);
    scene->addChild(blending);
    Image frame = drawFrame(scene);
    // The half-transparent red's premultiplied colour, with no green from below.
    const uint32_t replaced = pixelAt(frame, 40, 100);
    EXPECT_NEAR(static_cast<int>(replaced >> 24), 128, 1) << hex(replaced);
    EXPECT_EQ((replaced >> 16) & 0xff, 0u) << hex(replaced);
    // Half blue over the green.
    const uint32_t blended = pixelAt(frame, 100, 100);
    EXPECT_NEAR(static_cast<int>((blended >> 16) & 0xff), 127, 1) << hex(blended);
    EXPECT_NEAR(static_cast<int>((blended >> 8) & 0xff), 128, 1) << hex(blended);
}

// Sprites of two textures placed left to right, each at (x, 100); later ones are drawn over
// earlier ones where they meet.
Scene* spritesAt(const std::vector<std::pair<Texture2D*, float>>& sprites) {
    Scene* scene = Scene::create();
    for (const auto& [texture, x] : sprites) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x, 100.0f);
        scene->addChild(sprite);
    }
    return scene;
}

TEST_F(RenderTest, QuadsThatShareNoPixelWithWhatCameBetweenJoinTheBatchOfTheirTexture) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Texture2D* green = solidTexture(Color4B(0, 255, 0, 255));
    // Apart: one call per texture. The last green one covers the first red one, after it.
    Image apart =
        drawFrame(spritesAt({{red, 20}, {green, 60}, {red, 100}, {green, 140}, {green, 24}}));
    EXPECT_EQ(renderer()->getDrawCalls(), 2u);
    EXPECT_EQ(hex(pixelAt(apart, 14, 100)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(apart, 26, 100)), hex(rgba(0, 255, 0)));
    EXPECT_EQ(hex(pixelAt(apart, 100, 100)), hex(rgba(255, 0, 0)));
    EXPECT_EQ(hex(pixelAt(apart, 140, 100)), hex(rgba(0, 255, 0)));
    // Overlapping: the second red one is drawn over the green one, so it cannot join the
    // first red one's batch beneath it.
    Image stacked = drawFrame(spritesAt({{red, 20}, {green, 30}, {red, 40}}));
    EXPECT_EQ(renderer()->getDrawCalls(), 3u);
    EXPECT_EQ(hex(pixelAt(stacked, 25, 100)), hex(rgba(0, 255, 0)));
    EXPECT_EQ(hex(pixelAt(stacked, 35, 100)), hex(rgba(255, 0, 0)));
    // Between them, two red ones far apart: the second green one passes between them.
    drawFrame(spritesAt({{green, 80}, {red, 20}, {red, 140}, {green, 84}}));
    EXPECT_EQ(renderer()->getDrawCalls(), 2u);
}

TEST_F(RenderTest, StatesThatDrawAlikeShareABatch) {
    // Overlapping sprites of one texture, each with a state of its own: a second state of the
    // sprite program, one of a program built again from the same sources, and one with the
    // same uniform values as another.
    GLProgram* rebuilt = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                                         GLProgram::kPositionTextureColorFrag);
    ASSERT_NE(rebuilt, nullptr);
    auto withValue = [](GLProgramState* state, float value) {
        state->setUniformFloat("u_unused", value);
        return state;
    };
    GLProgramState* states[] = {
        GLProgramState::createWithGLProgramName(GLProgramCache::kPositionTextureColor),
        GLProgramState::create(rebuilt),
        withValue(GLProgramState::create(rebuilt), 1.0f),
        withValue(GLProgramState::createWithGLProgramName(GLProgramCache::kPositionTextureColor),
                  1.0f),
    };
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    Scene* scene = Scene::create();
    for (int i = 0; i < 4; ++i) {
        Sprite* sprite = Sprite::createWithTexture(red);
        sprite->setGLProgramState(states[i]);
        sprite->setPosition(20.0f + 4.0f * static_cast<float>(i), 100.0f);
        scene->addChild(sprite);
    }
    drawFrame(scene);
    // The first two draw alike, and so do the last two.
    EXPECT_EQ(renderer()->getDrawCalls(), 2u);
}

TEST_F(RenderTest, QuadsOutsideTheViewAreNotDrawn) {
    Texture2D* red = solidTexture(Color4B(255, 0, 0, 255));
    drawFrame(spritesAt({{red, -40}, {red, kWidth + 40.0f}}));
    EXPECT_EQ(renderer()->getDrawCalls(), 0u);
    EXPECT_EQ(renderer()->getQuadCount(), 0u);
    // One that reaches into the view by a few pixels is drawn.
    Image frame = drawFrame(spritesAt({{red, -4}}));
    EXPECT_EQ(renderer()->getQuadCount(), 1u);
    EXPECT_EQ(hex(pixelAt(frame, 1, 100)), hex(rgba(255, 0, 0)));
}

TEST_F(RenderTest, ScissorClipsInsideEveryEnclosingClip) {
    drawFrame(Scene::create());
    Renderer* r = renderer();
    // The view is copied from the frame just drawn, so this frame uses the same mapping from
    // design units to pixels.
    RenderView whole = r->getView();
    r->beginFrame(whole, Color4F(0, 0, 0, 1));
    Quad everywhere = makeQuad(AffineTransform::identity(), Rect(0, 0, kWidth, kHeight),
                               Color4B(255, 255, 255, 255));
    r->pushScissor(Rect(10, 10, 100, 100));
    r->pushScissor(Rect(50, 50, 200, 200));  // clipped to 50..110 by the outer clip
    r->drawQuad(everywhere, nullptr, nullptr, BlendFunc::premultiplied());
    r->popScissor();
    r->popScissor();
    r->endFrame();
    EXPECT_EQ(r->getDrawCalls(), 1u);
    Image frame = r->readPixels();
    EXPECT_EQ(hex(pixelAt(frame, 60, 60)), hex(rgba(255, 255, 255)));
    // The two clips leave 50..110 in both directions. (109, 109) is just inside, (111, 60) is in
    // the inner rectangle but past the outer one, and (40, 40) is in the outer rectangle only.
    EXPECT_EQ(hex(pixelAt(frame, 109, 109)), hex(rgba(255, 255, 255)));
    EXPECT_EQ(hex(pixelAt(frame, 111, 60)), hex(rgba(0, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 40, 40)), hex(rgba(0, 0, 0)));
}

// Both quads use the same blend function and no texture or program state, so the scissor change
// alone accounts for the second draw call.
TEST_F(RenderTest, ScissorChangesEndTheBatchAndUnclippedDrawingFollows) {
    drawFrame(Scene::create());
    Renderer* r = renderer();
    r->beginFrame(r->getView(), Color4F(0, 0, 0, 1));
    Quad left =
        makeQuad(AffineTransform::identity(), Rect(0, 0, 100, 100), Color4B(255, 0, 0, 255));
    Quad right =
        makeQuad(AffineTransform::identity(), Rect(200, 0, 100, 100), Color4B(0, 255, 0, 255));
    r->pushScissor(Rect(0, 0, 50, 50));
    r->drawQuad(left, nullptr, nullptr, BlendFunc::premultiplied());
    r->popScissor();
    r->drawQuad(right, nullptr, nullptr, BlendFunc::premultiplied());
    r->endFrame();
    EXPECT_EQ(r->getDrawCalls(), 2u);
    Image frame = r->readPixels();
    EXPECT_EQ(hex(pixelAt(frame, 25, 25)), hex(rgba(255, 0, 0)));
    // (75, 75) lies in the red quad but outside the 50 x 50 clip. The green quad at x 200 would
    // vanish as well if the clip outlived popScissor().
    EXPECT_EQ(hex(pixelAt(frame, 75, 75)), hex(rgba(0, 0, 0)));
    EXPECT_EQ(hex(pixelAt(frame, 250, 75)), hex(rgba(0, 255, 0)));
}

TEST_F(RenderTest, LayerColorFillsItsBoxWithItsColour) {
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 128, 255, 255), 50, 40);
    layer->setPosition(20, 30);
    scene->addChild(layer);
    Image frame = drawFrame(scene);
    EXPECT_EQ(hex(pixelAt(frame, 21, 31)), hex(rgba(0, 128, 255)));
    // The layer covers x 20..70 and y 30..70, so this is its last pixel in the far corner and x 71
    // is already outside.
    EXPECT_EQ(hex(pixelAt(frame, 69, 69)), hex(rgba(0, 128, 255)));
    EXPECT_EQ(hex(pixelAt(frame, 71, 50)), hex(rgba(0, 0, 0)));
}

// Counts how often the storage of an array buffer is specified anew, the GL's costliest way
// to send vertices.
class ArrayBufferDataCount {
public:
    ArrayBufferDataCount() : _saved(engine::glBufferData) {
        real = _saved;
        count = 0;
        engine::glBufferData = &counted;
    }
    ~ArrayBufferDataCount() { engine::glBufferData = _saved; }
    ArrayBufferDataCount(const ArrayBufferDataCount&) = delete;
    ArrayBufferDataCount& operator=(const ArrayBufferDataCount&) = delete;

    int value() const { return count; }

private:
    static void GL_APIENTRY counted(GLenum target, GLsizeiptr size, const void* data,
                                    GLenum usage) {
        count += target == GL_ARRAY_BUFFER ? 1 : 0;
        real(target, size, data, usage);
    }

    static inline PFNGLBUFFERDATAPROC real = nullptr;
    static inline int count = 0;
    PFNGLBUFFERDATAPROC _saved;
};

struct StreamCase {
    const char* name;
    int quadsPerFlush;
    int flushesPerFrame;
    int frames;
    // Whether the vertex buffer may be given new storage after the first frame.
    bool respecifies;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << c.name;
}

class VertexStream : public RenderTest, public ::testing::WithParamInterface<StreamCase> {};

// Each flush fills a band of the window with its last quad, in a colour that changes with
// every flush of every frame; the quads before it are specks along the band's lower edge. A
// flush that drew vertices left over from an earlier one shows that one's colour instead.
TEST_P(VertexStream, EveryFlushDrawsItsOwnVertices) {
    const StreamCase& c = GetParam();
    drawFrame(Scene::create());
    Renderer* r = renderer();
    RenderView whole = r->getView();
    int bandHeight = kHeight / c.flushesPerFrame;
    auto colourOf = [](int frame, int flush) {
        return Color4B(static_cast<uint8_t>(40 + frame * 53 % 200),
                       static_cast<uint8_t>(40 + flush * 71 % 200), 255, 255);
    };
    ArrayBufferDataCount respecified;
    int afterFirstFrame = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
        r->beginFrame(whole, Color4F(0, 0, 0, 1));
        for (int flush = 0; flush < c.flushesPerFrame; ++flush) {
            Rect band(0, static_cast<float>(flush * bandHeight), kWidth,
                      static_cast<float>(bandHeight));
            r->pushScissor(band);
            for (int i = 0; i + 1 < c.quadsPerFlush; ++i) {
                Rect speck(static_cast<float>(i % kWidth), band.getMinY(), 1, 1);
                r->drawQuad(makeQuad(AffineTransform::identity(), speck, Color4B(90, 90, 90, 255)),
                            nullptr, nullptr, BlendFunc::premultiplied());
            }
            r->drawQuad(makeQuad(AffineTransform::identity(), band, colourOf(frame, flush)),
                        nullptr, nullptr, BlendFunc::premultiplied());
            r->popScissor();
        }
        r->endFrame();
        Image shown = r->readPixels();
        for (int flush = 0; flush < c.flushesPerFrame; ++flush) {
            Color4B want = colourOf(frame, flush);
            EXPECT_EQ(hex(pixelAt(shown, kWidth / 2, flush * bandHeight + bandHeight / 2)),
                      hex(rgba(want.r, want.g, want.b)))
                << "frame " << frame << ", flush " << flush;
        }
        afterFirstFrame = frame == 0 ? respecified.value() : afterFirstFrame;
    }
    if (!c.respecifies) {
        EXPECT_EQ(respecified.value(), afterFirstFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VertexStream,
    ::testing::Values(
        // A frame of a few small flushes sends them all into the storage it has.
        StreamCase{"smallFlushes", 4, 3, 60, false},
        // Frames that together fill the buffer over and over.
        StreamCase{"framesThatFillTheBuffer", 9000, 2, 8, true},
        // One flush of more vertices than the buffer holds.
        StreamCase{"aFlushBiggerThanTheBuffer", 40000, 1, 2, true}),
    CaseName());

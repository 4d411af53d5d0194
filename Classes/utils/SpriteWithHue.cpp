#include "utils/SpriteWithHue.h"

#include <cmath>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"

using namespace engine;

namespace {

// The sampled colour goes through the hue matrix; the vertex colour is left out, because the
// matrix already carries the sprite's opacity.
const char* const kHueFragmentShader = R"(
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;
void main() {
    vec4 sampled = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_hue * sampled.rgb, sampled.a * u_alpha);
}
)";

using Matrix = std::array<float, 9>;

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k) {
                sum += a[row * 3 + k] * b[k * 3 + column];
            }
            product[row * 3 + column] = sum;
        }
    }
    return product;
}

Matrix rotationX(float s, float c) {
    return {1, 0, 0, 0, c, s, 0, -s, c};
}

Matrix rotationY(float s, float c) {
    return {c, 0, -s, 0, 1, 0, s, 0, c};
}

Matrix rotationZ(float s, float c) {
    return {c, s, 0, -s, c, 0, 0, 0, 1};
}

// Turns the grey diagonal onto the z axis, turns about z by the hue, and turns back.
Matrix hueRotation(float hue) {
    const float invSqrt2 = static_cast<float>(1.0 / std::sqrt(2.0));
    const float invSqrt3 = static_cast<float>(1.0 / std::sqrt(3.0));
    const float sqrt2OverSqrt3 = static_cast<float>(std::sqrt(2.0) / std::sqrt(3.0));
    Matrix m = rotationX(invSqrt2, invSqrt2);
    m = multiply(m, rotationY(-invSqrt3, sqrt2OverSqrt3));
    m = multiply(m, rotationZ(static_cast<float>(std::sin(static_cast<double>(hue))),
                              static_cast<float>(std::cos(static_cast<double>(hue)))));
    m = multiply(m, rotationY(invSqrt3, sqrt2OverSqrt3));
    return multiply(m, rotationX(-invSqrt2, invSqrt2));
}

GLProgram* hueProgram() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache->getGLProgram(SpriteWithHue::kProgramName);
    if (program == nullptr) {
        program = GLProgram::createWithByteArrays(GLProgram::kPositionTextureColorVert,
                                                  kHueFragmentShader);
        cache->addGLProgram(program, SpriteWithHue::kProgramName);
    }
    return program;
}

}  // namespace

SpriteWithHue* SpriteWithHue::create(const std::string& file) {
    auto* sprite = new SpriteWithHue();
    return autoreleased(sprite, sprite->initWithFile(file));
}

SpriteWithHue* SpriteWithHue::create(const std::string& file, const Rect& rect) {
    auto* sprite = new SpriteWithHue();
    return autoreleased(sprite, sprite->initWithFile(file, rect));
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture2D* texture) {
    auto* sprite = new SpriteWithHue();
    return autoreleased(sprite, sprite->initWithTexture(texture));
}

SpriteWithHue* SpriteWithHue::createWithTexture(Texture2D* texture, const Rect& rect,
                                                bool rotated) {
    auto* sprite = new SpriteWithHue();
    return autoreleased(sprite, sprite->initWithTexture(texture, rect, rotated));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new SpriteWithHue();
    return autoreleased(sprite, sprite->initWithSpriteFrame(frame));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (frame == nullptr) {
        logError("Invalid spriteFrameName: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool SpriteWithHue::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        logError("Invalid texture for sprite");
        return false;
    }
    return Sprite::initWithTexture(texture);
}

bool SpriteWithHue::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        logError("Invalid texture for sprite");
        return false;
    }
    if (!Sprite::initWithTexture(texture, rect, rotated)) {
        return false;
    }
    setupDefaultSettings();
    initShader();
    return true;
}

void SpriteWithHue::setupDefaultSettings() {
    _hue = 0.0f;
}

void SpriteWithHue::initShader() {
    setGLProgramState(GLProgramState::create(hueProgram()));
    updateColor();
}

void SpriteWithHue::setHue(float hue) {
    _hue = hue;
    updateColorMatrix();
}

float SpriteWithHue::getAlpha() const {
    return getDisplayedOpacity() / 255.0f;
}

void SpriteWithHue::updateColor() {
    Sprite::updateColor();
    updateColorMatrix();
    updateAlpha();
}

void SpriteWithHue::updateColorMatrix() {
    _colorMatrix = hueRotation(_hue);
    const float alpha = getAlpha();
    for (float& entry : _colorMatrix) {
        entry *= alpha;
    }
    // The sprite's own start runs this before the program state exists.
    if (GLProgramState* state = getGLProgramState()) {
        state->setUniformMat3("u_hue", _colorMatrix);
    }
}

void SpriteWithHue::updateAlpha() {
    if (GLProgramState* state = getGLProgramState()) {
        state->setUniformFloat("u_alpha", getAlpha());
    }
}

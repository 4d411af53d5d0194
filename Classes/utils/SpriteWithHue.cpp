/*
 * Draws a sprite with its colours rotated by a hue angle, using one cached shader program shared
 * by all such sprites. Initialising with a texture and a rectangle resets the hue, installs the
 * program and writes the corner colours. From then on setHue and updateColor both end in
 * updateColorMatrix, which rebuilds the matrix and packs hue and opacity into the corners. The
 * packing in turnAsColor and the unpacking in the vertex shader must agree, as must the rotation
 * in the fragment shader and the one in hueRotation.
 */
#include "utils/SpriteWithHue.h"

#include <cmath>
#include <cstdint>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"

using namespace engine;

namespace {

// The hue travels in the corners' colour rather than in uniforms, so tanks of every hue draw
// in one batch: red, green and blue hold the turn as 24 bits of a fraction of a full turn,
// alpha the opacity. The vertex shader turns it into the cosine and sine of the turn; the
// fragment shader applies the rotation about the grey diagonal that `getColorMatrix` holds,
// the matrix taken untransposed as GL would take it from the row-major array.
const char* const kHueVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
varying mediump vec3 v_turn;
void main() {
    gl_Position = a_position;
    v_texCoord = a_texCoord;
    vec3 bytes = floor(a_color.rgb * 255.0 + 0.5);
    float turn = (bytes.r * 65536.0 + bytes.g * 256.0 + bytes.b) * (6.28318530718 / 16777216.0);
    v_turn = vec3(cos(turn), sin(turn) * 0.57735026919, a_color.a);
}
)";

// The turned colour is cos × rgb + (1 - cos) × grey + (sin / √3) × across, with the division by √3
// already done in the vertex shader. Pure red at a third of a turn has cos = -0.5, sin / √3 = 0.5,
// grey = 1/3 and across = (0, 1, -1), which gives (0, 1, 0), pure green. Grey pixels have across =
// 0 and stay as they are.
const char* const kHueFragmentShader = R"(
varying mediump vec2 v_texCoord;
varying mediump vec3 v_turn;
uniform sampler2D u_texture;
void main() {
    vec4 sampled = texture2D(u_texture, v_texCoord);
    vec3 rgb = sampled.rgb;
    float grey = (rgb.r + rgb.g + rgb.b) / 3.0;
    vec3 across = vec3(rgb.b - rgb.g, rgb.r - rgb.b, rgb.g - rgb.r);
    vec3 turned = v_turn.x * rgb + (1.0 - v_turn.x) * grey + v_turn.y * across;
    gl_FragColor = vec4(turned, sampled.a) * v_turn.z;
}
)";

// The turn as 24 bits of a fraction of a full turn, in red, green and blue.
Color4B turnAsColor(float hue, uint8_t opacity) {
    const double turns = static_cast<double>(hue) / (2.0 * 3.14159265358979323846);
    // Subtracting the floor brings negative and large angles into one turn, and the mask folds a
    // fraction that rounds up to 16777216 back to 0. A hue of -π/2 is -0.25 turns, wrapped to
    // 0.75, so 12582912 steps or 0xC00000: red 192, green 0, blue 0.
    const auto steps =
        static_cast<uint32_t>(std::llround((turns - std::floor(turns)) * 16777216.0) & 0xffffff);
    return Color4B(static_cast<uint8_t>(steps >> 16), static_cast<uint8_t>(steps >> 8),
                   static_cast<uint8_t>(steps), opacity);
}

using Matrix = std::array<float, 9>;

// Row-major product. The rotations below act on row vectors, so the factor on the right is the one
// applied later.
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
    // Followed through the first two factors, grey (1, 1, 1) becomes (1, 0, √2) and then (0, 0,
    // √3). It now lies on z, where the hue turn cannot move it. The last two factors undo the
    // first two in reverse order with the sines negated; changing one side alone would tint greys.
    Matrix m = rotationX(invSqrt2, invSqrt2);
    m = multiply(m, rotationY(-invSqrt3, sqrt2OverSqrt3));
    m = multiply(m, rotationZ(static_cast<float>(std::sin(static_cast<double>(hue))),
                              static_cast<float>(std::cos(static_cast<double>(hue)))));
    m = multiply(m, rotationY(invSqrt3, sqrt2OverSqrt3));
    return multiply(m, rotationX(-invSqrt2, invSqrt2));
}

}  // namespace

GLProgram* SpriteWithHue::getProgram() {
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache->getGLProgram(kProgramName);
    if (program == nullptr) {
        program = GLProgram::createWithByteArrays(kHueVertexShader, kHueFragmentShader);
        cache->addGLProgram(program, kProgramName);
    }
    return program;
}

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
    // Each such init puts the hue back to 0, so setHue has to come after it.
    setupDefaultSettings();
    initShader();
    return true;
}

void SpriteWithHue::setupDefaultSettings() {
    _hue = 0.0f;
}

void SpriteWithHue::initShader() {
    setGLProgramState(GLProgramState::create(getProgram()));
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
    // The base goes first so that the packed turn is the last colour written to the corners. The
    // shader would read an ordinary colour as an angle: white, 0xffffff, is one step short of a
    // full turn.
    Sprite::updateColor();
    updateColorMatrix();
}

void SpriteWithHue::updateColorMatrix() {
    // The matrix is only handed out by getColorMatrix; the drawing takes its hue and opacity from
    // the corner colour set at the end. Both are rebuilt together so that they describe the same
    // state.
    _colorMatrix = hueRotation(_hue);
    const float alpha = getAlpha();
    for (float& entry : _colorMatrix) {
        entry *= alpha;
    }
    setVertexColor(turnAsColor(_hue, getDisplayedOpacity()));
}

#pragma once

#include <array>
#include <string>

#include "engine/2d/Sprite.h"

namespace engine {
class GLProgram;
}

// A sprite whose colours turn about the grey axis by a hue angle, in a shader of its own, so
// computer tanks of one skin look apart without pictures of their own.
class SpriteWithHue : public engine::Sprite {
public:
    static constexpr const char* kProgramName = "hue_program";

    static SpriteWithHue* create(const std::string& file);
    static SpriteWithHue* create(const std::string& file, const engine::Rect& rect);
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture);
    static SpriteWithHue* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                            bool rotated = false);
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* frame);
    // Null, logged, when no loaded sheet has the frame.
    static SpriteWithHue* createWithSpriteFrameName(const std::string& name);

    // Every start, from a file, a frame or a texture, ends in the three-argument form, which
    // installs the hue program.
    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture) override;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                         bool rotated) override;

    // The hue program, built the first time it is asked for (under a GL context).
    static engine::GLProgram* getProgram();

    // Radians; a full turn looks like no turn.
    void setHue(float hue);
    float getHue() const { return _hue; }
    // The displayed opacity as a fraction.
    float getAlpha() const;
    // Row-major, already scaled by the alpha because the picture is premultiplied.
    const std::array<float, 9>& getColorMatrix() const { return _colorMatrix; }

protected:
    SpriteWithHue() = default;
    void updateColor() override;

private:
    void setupDefaultSettings();
    void initShader();
    void updateColorMatrix();

    float _hue = 0.0f;
    std::array<float, 9> _colorMatrix{1, 0, 0, 0, 1, 0, 0, 0, 1};
};

#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class GLProgramState;
class SpriteFrame;
class Texture2D;

// A node showing a rectangle of a texture at its content size. Its size is known as soon as
// it is made, with or without a GL context. Sprites sharing a texture, program state and
// blend function draw in one batch.
class Sprite : public Node {
public:
    static Sprite* create();
    // The whole picture of a resource file; null (logged) when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in texture pixels from the top-left.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sprite sheet; null (logged) when no sheet has it.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    Texture2D* getTexture() const { return _texture.get(); }
    // Shows the whole of `texture`.
    void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rotated; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of a loaded sprite sheet; an unknown name is logged and changes nothing.
    void setSpriteFrame(const std::string& name);
    // A frame of what shows now.
    SpriteFrame* getSpriteFrame() const;
    // Shows what `other` shows: its texture, rectangle, trim, flips, program state and blend
    // function (not its place, colour or opacity). Makes nothing, for copies made often.
    void showPictureOf(const Sprite& other);
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // Null means the engine's sprite program.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return _programState.get(); }
    // A fresh state of `program`; null leaves the current program in place.
    void setGLProgram(GLProgram* program);

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // The textured quad this sprite draws, placed by `transform`.
    Quad makeTexturedQuad(const AffineTransform& transform) const;

protected:
    Sprite();
    // Keeps the premultiplied vertex colour in step with the displayed colour and opacity.
    void updateColor() override;
    // A sprite of a program of its own may carry other values in its corners' colour, which
    // then draws in one batch with others of that program.
    void setVertexColor(const Color4B& color) { _vertexColor = color; }

private:
    void setTextureCoordinates(Quad& quad) const;

    Retained<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _frameOffset;  // where the trimmed rectangle sits inside the content size
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend = BlendFunc::premultiplied();
    Retained<GLProgramState> _programState;
    Color4B _vertexColor;
};

}  // namespace engine

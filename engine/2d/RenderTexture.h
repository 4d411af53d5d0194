#pragma once

#include <memory>

#include "engine/base/Retained.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

namespace engine {

class Framebuffer;
class Sprite;
class Texture2D;

// A texture to draw into. Between begin and end, drawNode puts nodes into it instead of the
// screen; the node shows the result through its sprite. What was drawn is copied back to the
// CPU side at `end`, so it survives a lost context. Without a GL context it stays transparent.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws `node` into the texture as if it were a child placed there: its position counts
    // from the texture's bottom-left corner. Only between begin and end.
    void drawNode(Node* node);
    void end();

    Sprite* getSprite() const { return _sprite; }
    Texture2D* getTexture() const { return _texture.get(); }
    // What the texture holds, top row first.
    Image newImage() const;

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);

    Retained<Texture2D> _texture;
    Sprite* _sprite = nullptr;
    std::unique_ptr<Framebuffer> _framebuffer;
    bool _drawing = false;
};

}  // namespace engine

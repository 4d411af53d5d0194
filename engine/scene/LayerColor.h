#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour. Its opacity is the fill's alpha and does not cascade, so
// what it holds is drawn at full strength over the tint.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform) override;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/base/Retained.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// A picture cut into nine slices by its cap insets and drawn at any size: the corners keep
// their pixels, the edges stretch along themselves, the centre stretches both ways. Below the
// size of two corners, the corners shrink together so the picture still fits. The insets are
// given as the centre rectangle, in the picture's pixels from its top-left corner; an empty
// rectangle takes the middle third each way. All nine slices come from one texture and draw
// in one batch.
class Scale9Sprite : public Node {
public:
    // Null, with a log line, when the picture or frame cannot be found.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name,
                                                   const Rect& capInsets = Rect());
    ~Scale9Sprite() override;

    // Shows another picture with the same insets. The size stays when one was set, and
    // otherwise becomes the new picture's. False for no frame.
    bool setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    const Size& getOriginalSize() const;

    void setCapInsets(const Rect& centre);
    const Rect& getCapInsets() const { return _capInsets; }
    // The same as widths of the four borders.
    void setInsets(float left, float top, float right, float bottom);
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;

    // The size the picture is drawn at.
    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    // Off, the whole picture stretches to the size as one piece.
    void setScale9Enabled(bool enabled) { _scale9Enabled = enabled; }
    bool isScale9Enabled() const { return _scale9Enabled; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Scale9Sprite() = default;
    void updateColor() override;

private:
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    // The centre rectangle in use: the given one inside the picture, or the middle third.
    Rect effectiveCentre() const;
    void drawSlice(Renderer* renderer, const AffineTransform& transform, const Rect& source,
                   const Rect& target);

    Retained<SpriteFrame> _frame;
    Rect _capInsets;
    bool _sizeSet = false;
    bool _scale9Enabled = true;
    Color4B _vertexColor;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/ui/TextureResType.h"
#include "engine/ui/Widget.h"

namespace engine {

class Label;
class Scale9Sprite;

namespace ui {

// A widget with a picture for each look (normal, pressed, disabled) and an optional title.
// A look without a picture of its own shows the normal one: unchanged while pressed, greyed
// while disabled. The button is as big as its normal picture until a size is set; the
// pictures are then stretched to it, or nine-sliced by the cap insets in nine-slice mode.
// With the pressed action on, the button grows a little while pressed and shrinks back after.
class Button : public Widget {
public:
    static Button* create();
    // Null, with a log line, when the normal picture cannot be found. An empty name leaves
    // that look to the normal picture.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Each false, with a log line, when the picture cannot be found (the old one stays); an
    // empty name removes the picture.
    bool loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    Scale9Sprite* getRendererNormal() const { return _normal; }
    // The name the normal look was loaded from; empty when it has none.
    const std::string& getNormalPicture() const { return _normalPicture; }
    Scale9Sprite* getRendererPressed() const { return _pressed; }
    Scale9Sprite* getRendererDisabled() const { return _disabled; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // The centre rectangle of every picture, as Scale9Sprite takes it.
    void setCapInsets(const Rect& centre);
    const Rect& getCapInsets() const { return _capInsets; }
    void setContentSize(const Size& size) override;

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // How much bigger a pressed button grows: 0.1 is ten per cent.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    // An empty font file means the platform's default face.
    void setTitleFontName(const std::string& fontFile);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return _titleColor; }
    // The title's label, made on first use; null, with a log line, when its font cannot be
    // opened.
    Label* getTitleRenderer();

protected:
    Button() = default;
    void onLookChanged(Look look) override;

private:
    bool loadPicture(Scale9Sprite*& slot, const std::string& name, TextureResType type);
    // Sizes and centres the pictures and the title on the button's box.
    void fitContent();
    void zoom(bool in);

    Scale9Sprite* _normal = nullptr;
    Scale9Sprite* _pressed = nullptr;
    Scale9Sprite* _disabled = nullptr;
    Label* _title = nullptr;

    bool _scale9Enabled = false;
    Rect _capInsets;
    bool _sizeSet = false;

    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    bool _zoomedIn = false;
    bool _awayFromRest = false;  // the scale differs from `_restScale` until a zoom out ends
    Vec2 _restScale{1.0f, 1.0f};

    std::string _titleFontName;
    std::string _normalPicture;
    float _titleFontSize = 24.0f;
    Color3B _titleColor = Color3B::white();
};

}  // namespace ui
}  // namespace engine

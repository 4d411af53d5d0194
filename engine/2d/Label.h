#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/2d/BitmapFont.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class TrueTypeFont;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// A node showing text, from a TrueType font or a bitmap font. Its content size follows the
// text (or the dimensions, where set) and is known without a GL context. TrueType text is
// drawn into a picture on the shared dynamic atlas, redrawn when the text, font or layout
// change, so that labels side by side draw in one batch; bitmap text draws its glyphs straight
// from the font's page, in one batch.
class Label : public Node {
public:
    // An empty font file means the platform's default face. Null, with a log line, when the
    // font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, float fontSize);
    // Null, with a log line, when the .fnt file or its page picture cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   float maxLineWidth = 0);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // TrueType only; false, with a log line, when the font cannot be opened (the old one stays).
    bool setFontFile(const std::string& fontFile);
    bool setFontSize(float fontSize);
    const std::string& getFontFile() const { return _fontFile; }
    float getFontSize() const { return _fontSize; }
    bool isBitmapFont() const { return _bitmapFont != nullptr; }

    // The text's own colour, under the node's colour and opacity.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // A copy of the text in `color` drawn behind it, moved by `offset` (y up). Bitmap glyphs
    // are tinted rather than filled, so their shadow is the picture times the colour: dark
    // colours give dark shadows.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Vec2& offset = Vec2(2, -2));
    void disableShadow() { _shadow = false; }
    bool isShadowEnabled() const { return _shadow; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) {
        setAlignment(hAlignment, _vAlignment);
    }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // A box for the text: a width above zero wraps lines at it, a height above zero fixes the
    // box's height and the vertical alignment places the text in it. Zero follows the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    size_t getLineCount() const { return _lines.size(); }
    float getLineHeight() const;
    // Where the text's pictures lie, node space: the glyphs' own boxes for bitmap text, which
    // need not fill the line nor stay in the label's box; the lines' box for TrueType text.
    Rect getGlyphBounds() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Label() = default;
    void updateColor() override;

private:
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    bool initWithBMFont(const std::string& fntFile, const std::string& text,
                        TextHAlignment hAlignment, float maxLineWidth);
    bool changeFont(const std::string& fontFile, float fontSize);
    float measure(const std::string& line) const;
    // Breaks the text into lines, places them and sets the content size.
    void layout();
    // Draws the TrueType text into its texture.
    void renderText();
    void drawPass(Renderer* renderer, const AffineTransform& transform, const Vec2& offset,
                  const Color4B& color);

    std::string _text;
    std::string _fontFile;
    float _fontSize = 0;
    std::shared_ptr<TrueTypeFont> _ttf;
    std::shared_ptr<BitmapFont> _bitmapFont;

    Color4B _textColor;
    bool _shadow = false;
    Color4B _shadowColor;
    Vec2 _shadowOffset;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    Size _dimensions;

    std::vector<std::string> _lines;
    std::vector<Vec2> _lineOrigins;  // top-left of each line, node space
    std::vector<float> _lineWidths;
    // The text's picture as drawn last, its room kept for the next.
    std::vector<uint8_t> _pixels;
    Rect _textBox;  // where the lines lie, node space
    std::vector<BitmapFont::PlacedGlyph> _glyphs;
    // The TrueType text's pixels, on a page shared with other labels so that they batch.
    DynamicAtlas::Region _picture;
    bool _textureDirty = true;
    Color4B _vertexColor;
    Color4B _shadowVertexColor;
};

}  // namespace engine

/*
 * Breaks a string into lines, places them in node space (y up) and sends them to the renderer as
 * tinted quads. Setters that change the text, font, alignment or box end in layout(), which runs
 * at once, so sizes are right before anything is drawn. TrueType pixels come later: layout()
 * raises _textureDirty and the next visible draw() has renderText() fill a fresh atlas region.
 * Bitmap text skips that step, since layout() already stores its glyphs. After a successful init
 * one of _ttf and _bitmapFont is set, and the methods choose their path by testing which.
 */
#include "engine/2d/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/TextLayout.h"
#include "engine/render/DynamicAtlas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrueTypeFont.h"

namespace engine {

namespace {

// Multiplies two channels as fractions of 255. Adding 127 rounds to nearest: 128 by 127 is 16256 /
// 255 = 63.75 and gives 64, where plain division would give 63.
uint8_t scaled(uint8_t value, uint8_t by) {
    return static_cast<uint8_t>((unsigned{value} * by + 127) / 255);
}

// Fonts are opened at whole pixel sizes, so 23.6 and 24.4 both ask for 24, while _fontSize keeps
// the value requested.
int pixelSizeOf(float fontSize) {
    return static_cast<int>(std::lround(fontSize));
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto* label = new Label();
    return autoreleased(
        label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

Label* Label::createWithSystemFont(const std::string& text, float fontSize) {
    return createWithTTF(text, "", fontSize);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text,
                               TextHAlignment hAlignment, float maxLineWidth) {
    auto* label = new Label();
    return autoreleased(label, label->initWithBMFont(fntFile, text, hAlignment, maxLineWidth));
}

Label::~Label() {
    // The atlas region is not freed by its own destruction, so it is handed back here. Bitmap
    // labels and failed inits pass a region that was never filled.
    DynamicAtlas::getInstance()->remove(_picture);
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    if (!Node::init()) {
        return false;
    }
    _ttf = TrueTypeFont::open(fontFile, pixelSizeOf(fontSize));
    if (_ttf == nullptr) {
        return false;
    }
    _fontFile = fontFile;
    _fontSize = fontSize;
    _text = text;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateColor();
    // Needs the font, text, dimensions and alignment in place, as it measures with all of them.
    layout();
    return true;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text,
                           TextHAlignment hAlignment, float maxLineWidth) {
    if (!Node::init()) {
        return false;
    }
    _bitmapFont = BitmapFont::load(fntFile);
    if (_bitmapFont == nullptr) {
        return false;
    }
    _fontFile = fntFile;
    _text = text;
    _hAlignment = hAlignment;
    // The line width becomes the wrapping width; the zero height lets the box follow the number of
    // lines.
    _dimensions = Size(maxLineWidth, 0);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateColor();
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        layout();
    }
}

bool Label::setFontFile(const std::string& fontFile) {
    return changeFont(fontFile, _fontSize);
}

bool Label::setFontSize(float fontSize) {
    return changeFont(_fontFile, fontSize);
}

bool Label::changeFont(const std::string& fontFile, float fontSize) {
    if (_ttf == nullptr) {
        return false;
    }
    // The new font is opened before any member changes, so a failure leaves the label as it was.
    std::shared_ptr<TrueTypeFont> font = TrueTypeFont::open(fontFile, pixelSizeOf(fontSize));
    if (font == nullptr) {
        return false;
    }
    // When open() hands back the font already in use, the measurements still hold and the layout
    // and picture are kept.
    bool changed = font != _ttf;
    _ttf = font;
    _fontFile = fontFile;
    _fontSize = fontSize;
    if (changed) {
        layout();
    }
    return true;
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    // Colour is applied through the quads' vertices, so neither a layout nor a new picture is
    // needed.
    updateColor();
}

void Label::enableShadow(const Color4B& color, const Vec2& offset) {
    _shadow = true;
    _shadowColor = color;
    _shadowOffset = offset;
    updateColor();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment != _hAlignment || vAlignment != _vAlignment) {
        _hAlignment = hAlignment;
        _vAlignment = vAlignment;
        layout();
    }
}

void Label::setDimensions(float width, float height) {
    Size dimensions(std::max(0.0f, width), std::max(0.0f, height));
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        layout();
    }
}

float Label::getLineHeight() const {
    return _ttf != nullptr ? static_cast<float>(_ttf->getLineHeight())
                           : _bitmapFont->getLineHeight();
}

Rect Label::getGlyphBounds() const {
    if (_bitmapFont == nullptr) {
        return _textBox;
    }
    Rect bounds;
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        // The first box replaces the empty rect instead of joining it, which would pull the node's
        // origin into the bounds. Without glyphs the empty rect is returned.
        bounds = i == 0 ? _glyphs[i].box : bounds.unionWithRect(_glyphs[i].box);
    }
    return bounds;
}

float Label::measure(const std::string& line) const {
    return _ttf != nullptr ? static_cast<float>(_ttf->measure(line)) : _bitmapFont->measure(line);
}

void Label::layout() {
    text::breakLines(
        _text, _dimensions.width, [this](const std::string& line) { return measure(line); },
        _lines);
    float lineHeight = getLineHeight();
    std::vector<float>& widths = _lineWidths;
    widths.clear();
    for (const std::string& line : _lines) {
        widths.push_back(measure(line));
    }
    // Needs at least one line from breakLines, even for empty text, because the end of an empty
    // list must not be dereferenced.
    float textWidth = *std::max_element(widths.begin(), widths.end());
    float textHeight = lineHeight * static_cast<float>(_lines.size());
    Size box(_dimensions.width > 0 ? _dimensions.width : textWidth,
             _dimensions.height > 0 ? _dimensions.height : textHeight);

    // The upper edge of the first line, measured up from the box's bottom. With a box 100 high and
    // text 40 high it is 100 for TOP, 70 for CENTER and 40 for BOTTOM. Text taller than the box
    // runs out of it.
    float top = _vAlignment == TextVAlignment::TOP      ? box.height
                : _vAlignment == TextVAlignment::CENTER ? (box.height + textHeight) * 0.5f
                                                        : textHeight;
    // TrueType lines sit on whole pixels, so their texture maps one to one onto the screen.
    bool snap = _ttf != nullptr;
    auto place = [snap](float value) { return snap ? std::round(value) : value; };
    _lineOrigins.clear();
    _glyphs.clear();
    float left = 0, right = 0;
    for (size_t i = 0; i < _lines.size(); ++i) {
        float x = _hAlignment == TextHAlignment::LEFT     ? 0.0f
                  : _hAlignment == TextHAlignment::CENTER ? (box.width - widths[i]) * 0.5f
                                                          : box.width - widths[i];
        Vec2 origin(place(x), place(top) - lineHeight * static_cast<float>(i));
        _lineOrigins.push_back(origin);
        // The first line sets both extremes; starting from zero would stretch the box to the
        // node's left edge for centred or right-aligned text.
        left = i == 0 ? origin.x : std::min(left, origin.x);
        right = i == 0 ? origin.x + widths[i] : std::max(right, origin.x + widths[i]);
        if (_bitmapFont != nullptr) {
            _bitmapFont->place(_lines[i], origin, _glyphs);
        }
    }
    _textBox = Rect(left, place(top) - textHeight, std::ceil(right - left), textHeight);
    // Pixels are left to the next draw, so several changes between two frames cost one rendering.
    _textureDirty = true;
    setContentSize(box);
}

void Label::renderText() {
    // Cleared before the early return, so empty text is not tried again on each frame.
    _textureDirty = false;
    DynamicAtlas* atlas = DynamicAtlas::getInstance();
    atlas->remove(_picture);
    // Forgetting the removed region keeps it from being removed a second time, by the next
    // rendering or by the destructor.
    _picture = DynamicAtlas::Region();
    int width = static_cast<int>(_textBox.size.width);
    int height = static_cast<int>(_textBox.size.height);
    if (width <= 0 || height <= 0) {
        return;
    }
    std::vector<uint8_t>& pixels = _pixels;
    // Four bytes per pixel, all cleared to transparent. The vector keeps its capacity from one
    // rendering to the next.
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (size_t i = 0; i < _lines.size(); ++i) {
        // Turns the line's node position into an offset from the picture's top-left corner, with y
        // now running down: in a box whose top is 70, a line at 50 starts 20 rows down.
        int x = static_cast<int>(_lineOrigins[i].x - _textBox.getMinX());
        int y = static_cast<int>(_textBox.getMaxY() - _lineOrigins[i].y);
        _ttf->render(_lines[i], pixels, width, x, y);
    }
    _picture = atlas->add(width, height, pixels);
}

void Label::updateColor() {
    const Color3B& tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    // The node's tint multiplies the text's colour and its opacity the text's alpha. The result is
    // premultiplied to match the blend function used in drawPass.
    _vertexColor =
        premultipliedColor(Color3B(scaled(_textColor.r, tint.r), scaled(_textColor.g, tint.g),
                                   scaled(_textColor.b, tint.b)),
                           scaled(_textColor.a, opacity));
    // The shadow follows the node's opacity but not its tint.
    _shadowVertexColor = premultipliedColor(Color3B(_shadowColor.r, _shadowColor.g, _shadowColor.b),
                                            scaled(_shadowColor.a, opacity));
}

void Label::draw(Renderer* renderer, const AffineTransform& transform) {
    // A fully transparent label returns before rendering and stays dirty until it can be seen.
    if (getDisplayedOpacity() == 0) {
        return;
    }
    if (_ttf != nullptr && _textureDirty) {
        renderText();
    }
    // Drawn first so that the text covers it. Both passes share one picture or glyph list and
    // differ in offset and colour.
    if (_shadow) {
        drawPass(renderer, transform, _shadowOffset, _shadowVertexColor);
    }
    drawPass(renderer, transform, Vec2(), _vertexColor);
}

void Label::drawPass(Renderer* renderer, const AffineTransform& transform, const Vec2& offset,
                     const Color4B& color) {
    if (_ttf != nullptr) {
        if (_picture.texture == nullptr) {
            return;
        }
        // The offset is added before the transform, so the shadow turns and scales with the node.
        Quad quad = makeQuad(transform, Rect(_textBox.origin + offset, _textBox.size), color);
        mapTextureRect(quad, _picture.rect, _picture.texture->getContentSize(), false);
        renderer->drawQuad(quad, _picture.texture, nullptr, BlendFunc::premultiplied());
        return;
    }
    for (const BitmapFont::PlacedGlyph& glyph : _glyphs) {
        const BitmapFont::PagePicture page = _bitmapFont->getDrawingPage(glyph.page);
        if (page.texture == nullptr) {
            continue;
        }
        Quad quad = makeQuad(transform, Rect(glyph.box.origin + offset, glyph.box.size), color);
        // The glyph's rect counts from its page's corner, so the page's origin is added to reach
        // the right spot on a shared texture. Coordinates are then divided by that whole texture's
        // size, not the page's.
        mapTextureRect(quad, Rect(glyph.texRect.origin + page.origin, glyph.texRect.size),
                       page.texture->getContentSize(), false);
        renderer->drawQuad(quad, page.texture, nullptr, BlendFunc::premultiplied());
    }
}

}  // namespace engine

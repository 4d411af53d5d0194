/*
 * Shows one of up to three pictures according to the widget's look, with a title above them.
 * Loading a picture, changing the size or changing the slicing all end in one layout step that
 * puts every picture and the title back on the button's box. A look change picks the visible
 * picture and starts or reverses the press zoom. The zoom works from a remembered rest scale, so
 * presses that interrupt each other do not add up.
 */
#include "engine/ui/Button.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"

namespace engine {
namespace ui {

namespace {

constexpr int kZoomActionTag = 0x200F;
constexpr float kZoomSeconds = 0.05f;
// The normal picture standing in for a missing disabled one.
constexpr Color3B kGreyed(128, 128, 128);

}  // namespace

Button* Button::create() {
    auto* button = new Button();
    return autoreleased(button, button->init());
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    auto* button = new Button();
    // An empty normal name loads successfully but leaves no picture, so the slot is tested as
    // well.
    bool ok =
        button->init() && button->loadTextureNormal(normal, type) && button->_normal != nullptr;
    if (ok) {
        button->loadTexturePressed(pressed, type);
        button->loadTextureDisabled(disabled, type);
    }
    return autoreleased(button, ok);
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    // Each result is kept in a variable so that a failed load does not stop the later ones from
    // being tried.
    bool normalLoaded = loadTextureNormal(normal, type);
    bool pressedLoaded = loadTexturePressed(pressed, type);
    bool disabledLoaded = loadTextureDisabled(disabled, type);
    return normalLoaded && pressedLoaded && disabledLoaded;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (!loadPicture(_normal, name, type)) {
        return false;
    }
    // Recorded only after the load succeeds, so the name keeps matching the picture that stays
    // after a failure.
    _normalPicture = name;
    return true;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return loadPicture(_pressed, name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return loadPicture(_disabled, name, type);
}

// Fills, replaces or empties one slot, taken by reference so that the member itself changes. A
// name that is not found returns before anything is touched.
bool Button::loadPicture(Scale9Sprite*& slot, const std::string& name, TextureResType type) {
    if (name.empty()) {
        if (slot != nullptr) {
            removeChild(slot);
            slot = nullptr;
        }
    } else {
        SpriteFrame* frame = findPicture(name, type);
        if (frame == nullptr) {
            return false;
        }
        if (slot == nullptr) {
            slot = Scale9Sprite::createWithSpriteFrame(frame, _capInsets);
            // Below everything the game puts on the button.
            addChild(slot, -1);
        } else {
            slot->setSpriteFrame(frame);
        }
    }
    fitContent();
    // A new or removed picture changes which one must be visible, so the present look is applied
    // again.
    onLookChanged(currentLook());
    return true;
}

void Button::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    fitContent();
}

void Button::setCapInsets(const Rect& centre) {
    _capInsets = centre;
    fitContent();
}

void Button::setContentSize(const Size& size) {
    // From here on the normal picture no longer decides the size, even when another one is loaded.
    _sizeSet = true;
    Widget::setContentSize(size);
    fitContent();
}

void Button::fitContent() {
    if (!_sizeSet && _normal != nullptr) {
        // The base version is called because the button's own setter would mark the size as chosen
        // by the caller and come back into this method.
        Widget::setContentSize(_normal->getOriginalSize());
    }
    const Size& box = getContentSize();
    Vec2 middle(box.width * 0.5f, box.height * 0.5f);
    for (Scale9Sprite* picture : {_normal, _pressed, _disabled}) {
        if (picture != nullptr) {
            picture->setScale9Enabled(_scale9Enabled);
            picture->setCapInsets(_capInsets);
            picture->setContentSize(box);
            picture->setPosition(middle);
        }
    }
    if (_title != nullptr) {
        _title->setPosition(middle);
    }
}

void Button::onLookChanged(Look look) {
    bool pressedShown = look == Look::PRESSED && _pressed != nullptr;
    bool disabledShown = look == Look::DISABLED && _disabled != nullptr;
    if (_normal != nullptr) {
        // The normal picture gives way only to a picture that exists for the look, so a button
        // without a pressed picture never goes blank.
        _normal->setVisible(!pressedShown && !disabledShown);
        _normal->setColor(look == Look::DISABLED && !disabledShown ? kGreyed : Color3B::white());
    }
    if (_pressed != nullptr) {
        _pressed->setVisible(pressedShown);
    }
    if (_disabled != nullptr) {
        _disabled->setVisible(disabledShown);
    }
    zoom(look == Look::PRESSED);
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    // Stopping the action also drops the callback that would clear the flag, so the scale and both
    // flags are put back here at once.
    if (!enabled && _awayFromRest) {
        stopActionByTag(kZoomActionTag);
        setScale(_restScale.x, _restScale.y);
        _zoomedIn = false;
        _awayFromRest = false;
    }
}

void Button::zoom(bool in) {
    if (!_pressedActionEnabled || in == _zoomedIn) {
        return;
    }
    // A press during the way back keeps the scale the button rests at.
    if (in && !_awayFromRest) {
        // Taken only at rest: in the middle of a zoom the current scale is a passing value, and
        // keeping it would make the button grow with each quick press.
        _restScale = Vec2(getScaleX(), getScaleY());
    }
    _zoomedIn = in;
    _awayFromRest = true;
    // A new press must also stop the unfinished way back, or its callback would mark the button as
    // at rest while it is growing.
    stopActionByTag(kZoomActionTag);
    // With a rest scale of 2 and a zoom scale of 0.1, the button grows to 2.2 and returns to 2.
    float factor = in ? 1.0f + _zoomScale : 1.0f;
    ScaleTo* scale = ScaleTo::create(kZoomSeconds, _restScale.x * factor, _restScale.y * factor);
    Action* action = scale;
    if (!in) {
        action = Sequence::create(scale, CallFunc::create([this] { _awayFromRest = false; }));
    }
    action->setTag(kZoomActionTag);
    runAction(action);
}

void Button::setTitleText(const std::string& text) {
    if (Label* title = getTitleRenderer()) {
        title->setString(text);
    }
}

std::string Button::getTitleText() const {
    return _title != nullptr ? _title->getString() : std::string();
}

void Button::setTitleFontName(const std::string& fontFile) {
    // With no title yet the name is just stored for the label made later; with one, it is kept
    // only if the label accepts the font.
    if (_title == nullptr || _title->setFontFile(fontFile)) {
        _titleFontName = fontFile;
    }
}

void Button::setTitleFontSize(float size) {
    if (_title == nullptr || _title->setFontSize(size)) {
        _titleFontSize = size;
    }
}

void Button::setTitleColor(const Color3B& color) {
    _titleColor = color;
    if (_title != nullptr) {
        _title->setTextColor(Color4B(color, 255));
    }
}

Label* Button::getTitleRenderer() {
    // A label that could not be made leaves the slot null, so the next call tries again with the
    // font name and size set by then.
    if (_title == nullptr) {
        _title = Label::createWithTTF("", _titleFontName, _titleFontSize);
        if (_title != nullptr) {
            _title->setTextColor(Color4B(_titleColor, 255));
            addChild(_title, 1);
            fitContent();
        }
    }
    return _title;
}

}  // namespace ui
}  // namespace engine

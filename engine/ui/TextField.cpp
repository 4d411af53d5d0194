/*
 * Keeps one line of UTF-8 text, shows it through a child label, and edits it while the field holds
 * the keyboard. Typed input and setters change the stored state, then refreshText picks text or
 * placeholder for the label, placeLabel fits and aligns it, and placeCaret puts the caret behind
 * it. Whether the field has the keyboard is asked of TextInput, not stored here. Gaining the
 * keyboard also starts the blink timer and a listener for touches outside the field, and
 * detachWithIME undoes both.
 */
#include "engine/ui/TextField.h"

#include "engine/base/UTF8.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace ui {

namespace {

// Serves both as the label's anchor and as its place in the box, so equal edges or middles meet:
// CENTER in a box 200 wide puts the label's middle at 100.
float alignmentFactor(TextHAlignment alignment) {
    return alignment == TextHAlignment::LEFT     ? 0.0f
           : alignment == TextHAlignment::CENTER ? 0.5f
                                                 : 1.0f;
}

float alignmentFactor(TextVAlignment alignment) {
    return alignment == TextVAlignment::BOTTOM   ? 0.0f
           : alignment == TextVAlignment::CENTER ? 0.5f
                                                 : 1.0f;
}

constexpr float kCaretWidth = 3.0f;
// Between the last character and the caret.
constexpr float kCaretGap = 3.0f;
// Half a blink: shown this long, then hidden as long.
constexpr float kCaretBlinkSeconds = 0.5f;
const char* const kCaretBlinkKey = "caret";

// What a single line keeps of typed text: no control characters.
std::string printable(const std::string& text) {
    // Goes byte by byte. The unsigned cast matters: bytes of multi-byte characters are 0x80 and
    // up, and as signed chars they would be negative and dropped.
    std::string kept;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            kept += c;
        }
    }
    return kept;
}

}  // namespace

TextField* TextField::create(const std::string& placeholder, const std::string& fontFile,
                             float fontSize) {
    auto* field = new TextField();
    return autoreleased(field, field->initWithPlaceholder(placeholder, fontFile, fontSize));
}

TextField::TextField() = default;

TextField::~TextField() {
    // The listener's callback captures this field, so it must be unregistered before the field is
    // gone. No DETACH_WITH_IME event is sent from here.
    watchOutsideTouches(false);
    TextInput::detach(this);
}

bool TextField::initWithPlaceholder(const std::string& placeholder, const std::string& fontFile,
                                    float fontSize) {
    if (!Widget::init()) {
        return false;
    }
    _label = Label::createWithTTF("", fontFile, fontSize);
    if (_label == nullptr) {
        return false;
    }
    addChild(_label);
    _caret = LayerColor::create(_textColor, kCaretWidth, fontSize);
    _caret->setVisible(false);
    addChild(_caret);
    _placeholder = placeholder;
    setTouchEnabled(true);
    // Needs both children in place, since placing the text also positions the caret.
    refreshText();
    return true;
}

void TextField::setString(const std::string& text) {
    // With a maximum of 5, "abcdefg" becomes "abcde". Text set this way sends no event and does
    // not pass through printable.
    _text = _maxLengthEnabled ? utf8::truncate(text, _maxLength) : text;
    refreshText();
}

size_t TextField::getStringLength() const {
    return utf8::length(_text);
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    refreshText();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeholderColor = color;
    refreshText();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    _caret->setColor(Color3B(color.r, color.g, color.b));
    _caret->setOpacity(color.a);
    refreshText();
}

bool TextField::setFontName(const std::string& fontFile) {
    bool changed = _label->setFontFile(fontFile);
    placeLabel();
    return changed;
}

bool TextField::setFontSize(float fontSize) {
    bool changed = _label->setFontSize(fontSize);
    placeLabel();
    return changed;
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Runs the present text through the limit at once. What is cut is not kept, so lifting the
    // limit later does not bring it back. The maximum starts at 0, so set it before enabling the
    // limit on a field with text.
    setString(_text);
}

void TextField::setMaxLength(size_t characters) {
    _maxLength = characters;
    setString(_text);
}

void TextField::setTextHorizontalAlignment(TextHAlignment alignment) {
    _hAlignment = alignment;
    placeLabel();
}

void TextField::setTextVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;
    placeLabel();
}

void TextField::setContentSize(const Size& size) {
    // Set before placeLabel runs, which would otherwise shrink the box back to the label's size.
    _fixedSize = true;
    Widget::setContentSize(size);
    placeLabel();
}

void TextField::refreshText() {
    bool empty = _text.empty();
    _label->setString(empty ? _placeholder : _text);
    _label->setTextColor(empty ? _placeholderColor : _textColor);
    placeLabel();
    // Steady while typing, as carets are.
    if (isAttached()) {
        showCaret(true);
    }
}

void TextField::placeLabel() {
    if (_label == nullptr) {
        return;
    }
    if (!_fixedSize) {
        // Calls the base version on purpose: this class's own override would set _fixedSize and
        // stop the box from following the text.
        Widget::setContentSize(_label->getContentSize());
    }
    Vec2 anchor(alignmentFactor(_hAlignment), alignmentFactor(_vAlignment));
    const Size& box = getContentSize();
    _label->setAlignment(_hAlignment);
    _label->setAnchorPoint(anchor);
    _label->setPosition(box.width * anchor.x, box.height * anchor.y);
    placeCaret();
}

void TextField::placeCaret() {
    // After the last character; in an empty field where the first one will go, over the
    // placeholder.
    const Vec2& at = _label->getPosition();
    // The label holds the placeholder when the field is empty, so its width must not count then.
    // Centred at x = 100, a text 60 wide starts at 70 and the caret goes to 70 + 60 + 3 = 133;
    // with no text it goes to 103.
    const float textWidth = _text.empty() ? 0.0f : _label->getContentSize().width;
    const float textLeft = at.x - _label->getAnchorPoint().x * textWidth;
    const float height = _label->getFontSize();
    _caret->setContentSize(Size(kCaretWidth, height));
    _caret->setPosition(
        textLeft + textWidth + kCaretGap,
        at.y + (0.5f - _label->getAnchorPoint().y) * _label->getContentSize().height - height / 2);
}

void TextField::showCaret(bool shown) {
    // Dropping the running timer first restarts the half second, so each keystroke keeps the caret
    // visible for a full interval.
    unschedule(kCaretBlinkKey);
    _caret->setVisible(shown);
    if (shown) {
        schedule([this](float) { _caret->setVisible(!_caret->isVisible()); }, kCaretBlinkSeconds,
                 kCaretBlinkKey);
    }
}

void TextField::attachWithIME() {
    // A field that is already attached returns here, so a second tap sends no second
    // ATTACH_WITH_IME.
    if (!isEnabled() || !isRunning() || isAttached()) {
        return;
    }
    TextInput::attach(this);
    watchOutsideTouches(true);
    showCaret(true);
    dispatchEvent(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    // Comes before the attached check so that the listener goes even when the keyboard is no
    // longer this field's.
    watchOutsideTouches(false);
    if (!isAttached()) {
        return;
    }
    TextInput::detach(this);
    showCaret(false);
    dispatchEvent(EventType::DETACH_WITH_IME);
}

void TextField::watchOutsideTouches(bool watch) {
    // Acts only on a change, so repeated calls neither register a second listener nor remove one
    // twice.
    if (watch == static_cast<bool>(_outsideListener)) {
        return;
    }
    if (!watch) {
        _eventDispatcher->removeEventListener(_outsideListener.get());
        _outsideListener.reset();
        return;
    }
    // Ahead of every node's listener and claiming nothing, so that a touch on a button that
    // swallows it still takes the keyboard away from this field.
    _outsideListener.reset(EventListenerTouchOneByOne::create());
    _outsideListener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!hitTest(touch->getLocation())) {
            detachWithIME();
        }
        // Returning false leaves the touch unclaimed, so it goes on to whatever lies under the
        // finger.
        return false;
    };
    _eventDispatcher->addEventListenerWithFixedPriority(_outsideListener.get(), -1);
}

void TextField::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (!enabled) {
        detachWithIME();
    }
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::insertText(const std::string& text) {
    // Only what precedes the first line break is typed; the rest is dropped. "ab\ncd" adds "ab",
    // then acts as Enter. Without a break, enter is npos and substr takes the whole text.
    size_t enter = text.find('\n');
    std::string typed = printable(text.substr(0, enter));
    if (_maxLengthEnabled) {
        size_t used = utf8::length(_text);
        // With 8 of 10 characters used, "wxyz" is cut to "wx". The comparison comes first because
        // the subtraction is unsigned and would wrap to a huge number if used were larger.
        typed = used >= _maxLength ? std::string() : utf8::truncate(typed, _maxLength - used);
    }
    // Listeners may remove this field; it stays alive until the input is handled.
    const Retained<TextField> alive(this);
    // Input that was refused or filtered down to nothing sends no INSERT_TEXT.
    if (!typed.empty()) {
        _text += typed;
        refreshText();
        dispatchEvent(EventType::INSERT_TEXT);
    }
    if (enter != std::string::npos) {
        // On Enter the order is INSERT_TEXT, DETACH_WITH_IME, then onReturn, so onReturn may
        // attach the field again without being undone here.
        detachWithIME();
        onReturn();
    }
}

void TextField::deleteBackward() {
    if (_text.empty()) {
        // Backspace in an empty field sends no event. Otherwise the text is changed before the
        // event, so a listener reads the shortened string.
        return;
    }
    _text = utf8::dropLast(_text);
    refreshText();
    const Retained<TextField> alive(this);
    dispatchEvent(EventType::DELETE_BACKWARD);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Must be read before the base method, which clears the highlight as it ends the press.
    bool releasedInside = isHighlighted();
    const Retained<TextField> alive(this);
    Widget::onTouchEnded(touch, event);
    if (releasedInside) {
        // If a callback has just disabled the field or taken it off the screen, attachWithIME
        // finds that out itself and does nothing.
        attachWithIME();
    }
}

void TextField::dispatchEvent(EventType type) {
    if (_eventCallback) {
        // The callback may remove this field, which must outlive the call.
        const Retained<TextField> alive(this);
        _eventCallback(this, type);
    }
}

}  // namespace ui
}  // namespace engine

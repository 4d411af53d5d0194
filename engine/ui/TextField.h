#pragma once

#include <functional>
#include <string>

#include "engine/2d/Label.h"
#include "engine/base/HeldCallback.h"
#include "engine/base/Retained.h"
#include "engine/event/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {

class EventListenerTouchOneByOne;
class LayerColor;

namespace ui {

// A single line of editable text. A tap on the field gives it the keyboard; a touch anywhere
// else, Enter, disabling it or taking it off the screen takes the keyboard away again. While it
// has the keyboard, a blinking caret in the text's colour stands where typing goes. With a
// maximum length, text that would make the field longer (in characters, not bytes) is cut to
// what still fits, and refused once it is full. An empty field shows its placeholder.
class TextField : public Widget, public TextInputReceiver {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // An empty font file means the platform's default face.
    static TextField* create(const std::string& placeholder = "", const std::string& fontFile = "",
                             float fontSize = 24);
    ~TextField() override;

    // Cut to the maximum length when one is set.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    size_t getStringLength() const;

    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    // False, with a log line, when the font cannot be opened; the old one stays.
    bool setFontName(const std::string& fontFile);
    bool setFontSize(float fontSize);
    const std::string& getFontName() const { return _label->getFontFile(); }
    float getFontSize() const { return _label->getFontSize(); }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(size_t characters);
    size_t getMaxLength() const { return _maxLength; }

    // Where the text sits in a box given by setContentSize; centred by default.
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // Fixes the field's box; until it is called the box follows the text.
    void setContentSize(const Size& size) override;

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return TextInput::getFocused() == this; }
    // Shown (blinking) only while attached.
    LayerColor* getCaret() const { return _caret; }
    // It may be replaced from inside its own call.
    void addEventListener(EventCallback callback) { _eventCallback.set(std::move(callback)); }

    void setEnabled(bool enabled) override;
    void onExit() override;

    // Keyboard input while attached.
    void insertText(const std::string& text) override;
    void deleteBackward() override;

protected:
    TextField();
    bool initWithPlaceholder(const std::string& placeholder, const std::string& fontFile,
                             float fontSize);
    void onTouchEnded(Touch* touch, Event* event) override;

    // Tells the listener; subclasses hear every event here too.
    virtual void dispatchEvent(EventType type);
    // Enter was pressed; the field has already let the keyboard go.
    virtual void onReturn() {}

private:
    void refreshText();
    void placeLabel();
    void placeCaret();
    // Shows the caret and starts its blinking afresh, or hides it.
    void showCaret(bool shown);
    void watchOutsideTouches(bool watch);

    Label* _label = nullptr;
    LayerColor* _caret = nullptr;
    std::string _text;
    std::string _placeholder;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    Color4B _placeholderColor = Color4B(170, 170, 170, 255);
    bool _maxLengthEnabled = false;
    size_t _maxLength = 0;
    bool _fixedSize = false;
    TextHAlignment _hAlignment = TextHAlignment::CENTER;
    TextVAlignment _vAlignment = TextVAlignment::CENTER;
    Retained<EventListenerTouchOneByOne> _outsideListener;
    HeldCallback<void(Ref*, EventType)> _eventCallback;
};

}  // namespace ui
}  // namespace engine

/*
 * Adds a background picture and delegate reports to TextField. Initialisation sets up the text
 * field, then the background, then the size; later, editing events pass through dispatchEvent()
 * and Enter through onReturn() to the delegate, if one is set.
 */
#include "engine/ui/EditBox.h"

#include "engine/2d/Scale9Sprite.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
namespace ui {

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type,
                         float fontSize) {
    auto* box = new EditBox();
    return autoreleased(box, box->initWithBackground(size, background, type, fontSize));
}

bool EditBox::initWithBackground(const Size& size, const std::string& background,
                                 TextureResType type, float fontSize) {
    if (!initWithPlaceholder("", "", fontSize)) {
        return false;
    }
    if (!background.empty()) {
        _background = Scale9Sprite::createWithSpriteFrame(findPicture(background, type));
        if (_background == nullptr) {
            return false;
        }
        addChild(_background, -1);
    }
    // Comes after the background is in place, so that this call sizes and centres it too.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    TextField::setContentSize(size);
    if (_background != nullptr) {
        _background->setContentSize(size);
        // A 200 by 40 box puts the picture's position at (100, 20).
        _background->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

void EditBox::dispatchEvent(EventType type) {
    // The base class handles the event first, so the delegate is called after the field's own
    // processing.
    TextField::dispatchEvent(type);
    if (_delegate == nullptr) {
        return;
    }
    switch (type) {
        case EventType::ATTACH_WITH_IME:
            _delegate->editBoxEditingDidBegin(this);
            break;
        case EventType::DETACH_WITH_IME:
            _delegate->editBoxEditingDidEnd(this);
            break;
        case EventType::INSERT_TEXT:
        case EventType::DELETE_BACKWARD:
            _delegate->editBoxTextChanged(this, getString());
            break;
    }
}

void EditBox::onReturn() {
    if (_delegate != nullptr) {
        _delegate->editBoxReturn(this);
    }
}

}  // namespace ui
}  // namespace engine

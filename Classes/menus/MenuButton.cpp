/*
 * Builds a tagged, clickable picture button and goes on with an empty one when the picture gives
 * none, so callers use the result without a null check.
 */
#include "menus/MenuButton.h"

#include <utility>

engine::ui::Button* MenuButton::create(int tag, const std::string& picture,
                                       engine::ui::TextureResType type,
                                       engine::ui::Widget::ClickCallback onClick) {
    engine::ui::Button* button = engine::ui::Button::create(picture, picture, picture, type);
    if (button == nullptr) {
        button = engine::ui::Button::create();
    }
    button->setTag(tag);
    button->setPressedActionEnabled(true);
    button->addClickEventListener(std::move(onClick));
    return button;
}

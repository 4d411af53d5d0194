#pragma once

#include <string>

#include "engine/ui/Button.h"

// The picture buttons of menus and dialogs: one picture for every look, a little zoom while
// pressed, a tag that tells the click handler which one it was.
class MenuButton {
public:
    // A missing picture gives an empty button (logged) rather than none, so a layout never
    // meets a null.
    static engine::ui::Button* create(int tag, const std::string& picture,
                                      engine::ui::TextureResType type,
                                      engine::ui::Widget::ClickCallback onClick);
};

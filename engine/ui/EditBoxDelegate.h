#pragma once

#include <string>

namespace engine {
namespace ui {

class EditBox;

// What a scene implements to follow the editing of an EditBox.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    // The box took the keyboard.
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    // The box let the keyboard go, by Enter or otherwise.
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    // A character was typed or deleted; `text` is the box's whole text.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
        (void)editBox;
        (void)text;
    }
    // Enter was pressed, after editing ended.
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

}  // namespace ui
}  // namespace engine

#pragma once

#include <string>

#include "engine/ui/TextField.h"
#include "engine/ui/TextureResType.h"

namespace engine {

class Scale9Sprite;

namespace ui {

class EditBoxDelegate;

// A text field of a fixed size on a stretched background picture that reports its editing
// to a delegate. The delegate is not retained: a scene that is its box's delegate outlives it.
class EditBox : public TextField {
public:
    // No background for an empty name. Null, with a log line, when the background cannot be
    // found or the default face cannot be opened.
    static EditBox* create(const Size& size, const std::string& background = "",
                           TextureResType type = TextureResType::LOCAL, float fontSize = 24);

    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }
    Scale9Sprite* getBackground() const { return _background; }
    void setContentSize(const Size& size) override;

protected:
    EditBox() = default;
    void dispatchEvent(EventType type) override;
    void onReturn() override;

private:
    bool initWithBackground(const Size& size, const std::string& background, TextureResType type,
                            float fontSize);

    Scale9Sprite* _background = nullptr;
    EditBoxDelegate* _delegate = nullptr;
};

}  // namespace ui
}  // namespace engine

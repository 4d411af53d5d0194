#pragma once

#include <string>
#include <vector>

#include "app/BaseLayer.h"

namespace engine {
class Node;
class Ref;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine
class BattleDialogHost;

// The frame the leave, pause and revive dialogs share: a dimmed backdrop, a pad in the middle
// of the screen with a title and a row of buttons, and room for a native ad when the host can
// show one. The subclasses say what their buttons do.
class BattleDialogLayer : public BaseLayer {
public:
    BattleDialogHost* getBattleScene() const { return _battleScene; }
    engine::Scale9Sprite* getPad() const { return _pad; }
    bool hasNativeAd() const { return _withNativeAd; }

    virtual void onButtonClickCallback(engine::Ref* sender) = 0;

protected:
    // One button of the row: its tag and picture (a sheet frame unless it starts with "res/"),
    // and where it stands: -1 left, 0 middle, 1 right.
    struct ButtonSpec {
        int tag;
        const char* picture;
        int slot;
    };
    struct FrameSpec {
        const char* title;
        std::vector<ButtonSpec> buttons;
        // Of the button row above the pad's bottom, without and with a native ad.
        float rowHeight;
        float rowHeightWithAd;
    };

    BattleDialogLayer() = default;
    bool initFrame(BattleDialogHost* scene, const FrameSpec& layout);
    // Adds a button in a row slot; for buttons a dialog makes itself.
    void placeInRow(engine::ui::Button* button, int slot, float offsetX);

    // Leaves the battle for the home scene, booking the battle into the lifetime totals; once
    // only, however often it is asked.
    void leaveToHome();
    // Takes the dialog away and lets the battle go on.
    void closeAndResume();

    BattleDialogHost* _battleScene = nullptr;
    engine::Scale9Sprite* _pad = nullptr;
    bool _withNativeAd = false;
    float _rowY = 0.0f;
    bool _leaving = false;
};

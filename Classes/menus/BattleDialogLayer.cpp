/*
 * Builds the common frame of the battle dialogs and gives them two ways out. initFrame has to
 * succeed first, because it sets the host, the pad and the row height that the other methods use.
 * Whether a native ad fits is asked once, and that answer decides the pad size, the title height,
 * the button row and whether the ad is played. Both exits hide the ad and resume the director; one
 * then moves to the home scene, the other removes the dialog.
 */
#include "menus/BattleDialogLayer.h"

#include <cstring>

#include "app/NativeUtils.h"
#include "app/SceneFlow.h"
#include "data/UserData.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/BattleDialogHost.h"
#include "menus/CSwallowTouchLayer.h"
#include "menus/MenuButton.h"

using engine::Vec2;

namespace {

const engine::Size kPadSize(1000, 500);
const engine::Size kPadSizeWithAd(1000, 1000);
constexpr float kSlotSpacing = 270.0f;
constexpr float kTitleBelowTop = 150.0f;
constexpr float kTitleHeightWithAd = 900.0f;

// A picture shorter than the prefix is handled too, since the comparison stops at its terminator
// and finds a difference.
bool isPlainFile(const char* picture) {
    return std::strncmp(picture, "res/", 4) == 0;
}

}  // namespace

bool BattleDialogLayer::initFrame(BattleDialogHost* scene, const FrameSpec& layout) {
    if (!BaseLayer::init() || scene == nullptr) {
        return false;
    }
    _battleScene = scene;
    addChild(CSwallowTouchLayer::create(128));
    _withNativeAd = NativeUtils::getInstance()->CanPlayNativeAd();
    _pad = engine::Scale9Sprite::createWithSpriteFrameName("ui_pad_white.9.png",
                                                           engine::Rect(16, 16, 4, 4));
    if (_pad == nullptr) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    _pad->setContentSize(_withNativeAd ? kPadSizeWithAd : kPadSize);
    _pad->setPosition(director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    addChild(_pad);

    engine::Size pad = _pad->getContentSize();
    if (engine::Label* title =
            engine::Label::createWithBMFont("fonts/tank_font_72.fnt", layout.title)) {
        // Without an ad the title is at 500 - 150 = 350; with one it is at 900 on a pad 1000 high,
        // leaving the space beneath it free.
        title->setPosition(pad.width / 2,
                           _withNativeAd ? kTitleHeightWithAd : pad.height - kTitleBelowTop);
        _pad->addChild(title);
    }
    // Must be set before the loop, because placeInRow reads it.
    _rowY = _withNativeAd ? layout.rowHeightWithAd : layout.rowHeight;
    for (const ButtonSpec& button : layout.buttons) {
        auto type = isPlainFile(button.picture) ? engine::ui::TextureResType::LOCAL
                                                : engine::ui::TextureResType::PLIST;
        placeInRow(
            MenuButton::create(button.tag, button.picture, type,
                               [this](engine::Ref* sender) { onButtonClickCallback(sender); }),
            button.slot, 0);
    }
    if (_withNativeAd) {
        // The ad is placed by the frame size, not the visible size used for the pad. A frame of
        // 1920 by 1080 gives 960, 486, 960 and 540.
        engine::Size frame = director->getFrameSize();
        NativeUtils::getInstance()->PlayNativeAd(
            static_cast<int>(frame.width * 0.5), static_cast<int>(frame.height * 0.45),
            static_cast<int>(frame.width * 0.5), static_cast<int>(frame.height * 0.5));
        NativeUtils::getInstance()->HideBanner();
    }
    return true;
}

void BattleDialogLayer::placeInRow(engine::ui::Button* button, int slot, float offsetX) {
    // On a pad 1000 wide, slots -1, 0 and 1 are centred at 230, 500 and 770 before the offset.
    button->setPosition(_pad->getContentSize().width / 2 + slot * kSlotSpacing + offsetX, _rowY);
    _pad->addChild(button);
}

void BattleDialogLayer::leaveToHome() {
    // Two presses within one frame both arrive before the scene changes: the second must not
    // book the battle into the totals again.
    if (_leaving) {
        return;
    }
    _leaving = true;
    NativeUtils::getInstance()->HideNativeAd();
    // A paused director would carry its pause into the home scene.
    engine::Director::getInstance()->resume();
    // False stops the frame loop without ending the battle as a defeat.
    _battleScene->onSceneClose(false);
    UserData::getInstance()->saveTotalUserData();
    SceneFlow::enter(SCENE_HOME, MODE_ARENA_ELIMINATION);
}

void BattleDialogLayer::closeAndResume() {
    NativeUtils::getInstance()->HideNativeAd();
    NativeUtils::getInstance()->ShowBanner();
    engine::Director::getInstance()->resume();
    // Has to stay last, as removal can destroy this layer. The host's resetPopDialogStatus is not
    // called here, so the button handler has to do it.
    removeFromParentAndCleanup(true);
}

/*
 * Offers a revival after the tank is destroyed and counts down on the button meanwhile. Init
 * builds the frame and the button and schedules a tick per second. A press, the back key or the
 * end of the countdown finishes the dialog; presses are told apart and limited by `_clickTag`. A
 * press on revive goes through reviveChosen, the run-out countdown through onGameRelive.
 */
#include "menus/PopReliveLayer.h"

#include <string>

#include "app/NativeUtils.h"
#include "app/SimpleAudio.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/action/EaseActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/BattleDialogHost.h"

namespace {

// Names the scheduled tick; the same key must be used to stop it.
constexpr const char* kCountdownKey = "Countdown";
const engine::Size kReliveButtonSize(240, 114);

std::string reliveCaption(int seconds) {
    return "RELIVE (" + std::to_string(seconds) + ")";
}

}  // namespace

PopReliveLayer* PopReliveLayer::create(BattleDialogHost* scene) {
    auto* layer = new PopReliveLayer();
    return engine::autoreleased(layer, layer->init(scene));
}

bool PopReliveLayer::init(BattleDialogHost* scene) {
    _countdown = kCountdownStart;
    FrameSpec frame = {"YOU ARE DESTROYED", {{TAG_LEAVE, "res/ui_btn_exit.png", -1}}, 140, 100};
    if (!initFrame(scene, frame)) {
        return false;
    }
    addReliveButton();
    _pad->setScale(0);
    _pad->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 1.0f)));
    // The button starts at 3 and the ticks show 2, 1 and 0. The fourth tick takes the count below
    // zero and revives, so the player has about four seconds.
    schedule([this](float) { tickCountdown(); }, 1.0f, kCountdownKey);
    return true;
}

void PopReliveLayer::addReliveButton() {
    auto* button =
        engine::ui::Button::create("ui_pad_white.9.png", "", "", engine::ui::TextureResType::PLIST);
    if (button == nullptr) {
        button = engine::ui::Button::create();
    }
    button->setScale9Enabled(true);
    button->setCapInsets(engine::Rect(16, 16, 4, 4));
    button->setContentSize(kReliveButtonSize);
    button->setTag(TAG_RELIVE);
    button->setPressedActionEnabled(true);
    button->addClickEventListener([this](engine::Ref* sender) { onButtonClickCallback(sender); });
    placeInRow(button, 1, -20);
    _countdownLabel =
        engine::Label::createWithBMFont("fonts/tank.fnt", reliveCaption(kCountdownStart));
    if (_countdownLabel != nullptr) {
        _countdownLabel->setColor(engine::Color3B(0, 255, 0));
        // In the button's coordinates: (240 / 2, 114 / 2 - 10) = (120, 47).
        _countdownLabel->setPosition(kReliveButtonSize.width / 2,
                                     kReliveButtonSize.height / 2 - 10);
        button->addChild(_countdownLabel);
    }
}

void PopReliveLayer::tickCountdown() {
    --_countdown;
    // Zero is still shown for a full second; only -1 ends the countdown.
    if (_countdown >= 0) {
        if (_countdownLabel != nullptr) {
            _countdownLabel->setString(reliveCaption(_countdown));
        }
        return;
    }
    // Put back to 0 so that getCountdown does not report -1.
    _countdown = 0;
    engine::log("时间到");
    unschedule(kCountdownKey);
    // Removing the dialog may release it; the scene is taken first.
    BattleDialogHost* scene = _battleScene;
    scene->resetPopDialogStatus();
    removeFromParentAndCleanup(true);
    // From here on the dialog may be gone, so only the local `scene` and the singletons are used,
    // no members.
    scene->onGameRelive();
    NativeUtils::getInstance()->HideNativeAd();
    NativeUtils::getInstance()->ShowBanner();
}

void PopReliveLayer::onButtonClickCallback(engine::Ref* sender) {
    // This works because both button tags are above 0: the first press stores its tag and later
    // ones return here. A button tagged 0 would not close the gate.
    if (_clickTag > 0) {
        return;
    }
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
    _battleScene->resetPopDialogStatus();
    _clickTag = static_cast<engine::Node*>(sender)->getTag();
    engine::log("PopReliveLayer::onButtonClickCallback _iClickTag = %d", _clickTag);
    if (_clickTag == TAG_LEAVE) {
        leaveToHome();
        return;
    }
    engine::Director::getInstance()->resume();
    NativeUtils::getInstance()->HideNativeAd();
    NativeUtils::getInstance()->ShowBanner();
    // Called through the member, hence before the removal.
    _battleScene->reviveChosen();
    removeFromParentAndCleanup(true);
}

void PopReliveLayer::doBackHander() {
    // Set before leaving, so that a button press arriving afterwards is stopped by the check in
    // onButtonClickCallback.
    _clickTag = kBackKeyClickTag;
    leaveToHome();
}

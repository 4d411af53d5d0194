/*
 * Shows the dialog that asks whether to leave the battle. Its init pauses the director in
 * MODE_LEVEL only, and closing by button lifts that pause under the same test; the two tests must
 * stay alike, or a stage would remain frozen after the dialog is gone.
 */
#include "menus/PopBackHomeLayer.h"

#include "app/NativeUtils.h"
#include "app/SimpleAudio.h"
#include "engine/scene/Director.h"
#include "menus/BattleDialogHost.h"

PopBackHomeLayer* PopBackHomeLayer::create(BattleDialogHost* scene) {
    auto* layer = new PopBackHomeLayer();
    return engine::autoreleased(layer, layer->init(scene));
}

bool PopBackHomeLayer::init(BattleDialogHost* scene) {
    FrameSpec frame = {
        "Back Home",
        {{TAG_LEAVE, "res/ui_btn_exit.png", -1}, {TAG_CLOSE, "res/ui_btn_close.png", 1}},
        160,
        100};
    if (!initFrame(scene, frame)) {
        return false;
    }
    if (!_withNativeAd) {
        NativeUtils::getInstance()->ShowFullScreenAD(0);
    }
    if (scene->getGameMode() == MODE_LEVEL) {
        engine::Director::getInstance()->pause();
    }
    return true;
}

void PopBackHomeLayer::onButtonClickCallback(engine::Ref* sender) {
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
    // Reset before the choice is looked at, so both ways out do it.
    _battleScene->resetPopDialogStatus();
    if (static_cast<engine::Node*>(sender)->getTag() == TAG_LEAVE) {
        leaveToHome();
        return;
    }
    NativeUtils::getInstance()->HideNativeAd();
    NativeUtils::getInstance()->ShowBanner();
    if (_battleScene->getGameMode() == MODE_LEVEL) {
        engine::Director::getInstance()->resume();
    }
    // Removal comes last because it may release the dialog, and `_battleScene` is read just above.
    removeFromParentAndCleanup(true);
}

void PopBackHomeLayer::doBackHander() {
    closeAndResume();
}

/*
 * Shows the pause dialog of a stage and carries out the button pressed on it. Init pauses the
 * director, so each way out has to see to it that the director runs again.
 */
#include "menus/PopPauseLayer.h"

#include "app/NativeUtils.h"
#include "app/SceneFlow.h"
#include "app/SimpleAudio.h"
#include "engine/scene/Director.h"
#include "menus/BattleDialogHost.h"

PopPauseLayer* PopPauseLayer::create(BattleDialogHost* scene) {
    auto* layer = new PopPauseLayer();
    return engine::autoreleased(layer, layer->init(scene));
}

bool PopPauseLayer::init(BattleDialogHost* scene) {
    FrameSpec frame = {"paused",
                       {{TAG_LEAVE, "res/ui_btn_exit.png", -1},
                        {TAG_REPLAY, "ui_btn_replay_plus.png", 0},
                        {TAG_CLOSE, "res/ui_btn_close.png", 1}},
                       140,
                       100};
    if (!initFrame(scene, frame)) {
        return false;
    }
    if (!_withNativeAd) {
        NativeUtils::getInstance()->ShowFullScreenAD(0);
    }
    // Paused only once the frame stands: a failed init returns earlier and leaves the battle
    // running.
    engine::Director::getInstance()->pause();
    return true;
}

void PopPauseLayer::onButtonClickCallback(engine::Ref* sender) {
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
    _battleScene->resetPopDialogStatus();
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TAG_LEAVE:
            leaveToHome();
            break;
        case TAG_REPLAY:
            NativeUtils::getInstance()->HideNativeAd();
            // Resumed before the old battle is closed and the new one entered, since a director
            // still paused would hold the replay still as well.
            engine::Director::getInstance()->resume();
            _battleScene->onSceneClose(false);
            SceneFlow::enter(SCENE_BATTLE, MODE_LEVEL);
            break;
        // Takes TAG_CLOSE and would take an unknown tag too, so such a press goes on with the
        // battle.
        default:
            closeAndResume();
            break;
    }
}

void PopPauseLayer::doBackHander() {
    closeAndResume();
}

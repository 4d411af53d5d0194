/*
 * Shows the rating question on a pad over the current screen. Init lays down the touch layer, then
 * the pad with its two buttons, and lets the pad grow into view. Both buttons end in one handler,
 * which removes the dialog after either choice.
 */
#include "menus/PopRateLayer.h"

#include "app/AppConfig.h"
#include "app/SimpleAudio.h"
#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/2d/Sprite.h"
#include "engine/action/EaseActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "menus/CSwallowTouchLayer.h"
#include "menus/HostActions.h"
#include "menus/MenuButton.h"

using engine::Vec2;

namespace {

// The size of the pad's picture, which carries the question.
const engine::Size kPadSize(720, 470);
// Both distances count from the pad's edges and serve only the plain pad, where the question is a
// label of its own.
constexpr float kQuestionBelowTop = 75.0f;
constexpr float kQuestionMargin = 60.0f;

// The pad's picture; should it not load, the dialogs' plain pad stands in at its size with the
// question written on it.
engine::Node* createPad() {
    if (engine::Sprite* picture = engine::Sprite::create("res/ui_rate_pad.png")) {
        return picture;
    }
    engine::Scale9Sprite* pad = engine::Scale9Sprite::createWithSpriteFrameName(
        "ui_pad_white.9.png", engine::Rect(16, 16, 4, 4));
    if (pad == nullptr) {
        return nullptr;
    }
    pad->setContentSize(kPadSize);
    if (engine::Label* question =
            engine::Label::createWithBMFont("fonts/tank_font_72.fnt", "ENJOYING KORVANE?")) {
        // The text may take 720 - 2 * 60 = 600. A question 800 wide is scaled by 600 / 800 = 0.75,
        // while a narrower one keeps its size, as it is never enlarged. Its centre then sits at
        // (360, 470 - 75 = 395).
        const float room = kPadSize.width - 2 * kQuestionMargin;
        const float width = question->getContentSize().width;
        if (width > room) {
            question->setScale(room / width);
        }
        question->setPosition(kPadSize.width / 2, kPadSize.height - kQuestionBelowTop);
        pad->addChild(question);
    }
    return pad;
}

}  // namespace

PopRateLayer* PopRateLayer::create() {
    auto* layer = new PopRateLayer();
    return engine::autoreleased(layer, layer->init());
}

bool PopRateLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // Added before the pad, so it lies beneath the pad and its buttons.
    addChild(CSwallowTouchLayer::create(128));
    engine::Node* pad = createPad();
    // With neither the picture nor the plain pad there is nothing to hold the buttons, so init
    // fails.
    if (pad == nullptr) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    pad->setPosition(director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    addChild(pad);
    // Taken from the pad actually made, so the buttons follow the picture's real size. They are
    // children of the pad and placed in its coordinates, counted from its lower left corner.
    engine::Size padSize = pad->getContentSize();
    auto addButton = [this, pad](int tag, const char* file) {
        engine::ui::Button* button =
            MenuButton::create(tag, file, engine::ui::TextureResType::LOCAL,
                               [this](engine::Ref* sender) { onButtonClickCallback(sender); });
        pad->addChild(button);
        return button;
    };
    addButton(TAG_RATE, "res/ui_btn_rate.png")->setPosition(padSize.width / 2, 170);
    engine::ui::Button* close = addButton(TAG_CLOSE, "res/ui_btn_rate_close.png");
    // Just outside the pad's right edge, near its top.
    close->setPosition(padSize.width + close->getContentSize().width / 2, padSize.height - 50);
    // Scaled only after the buttons are in place; being children, they grow together with the pad.
    pad->setScale(0);
    pad->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 1.0f)));
    return true;
}

void PopRateLayer::onButtonClickCallback(engine::Ref* sender) {
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
    if (static_cast<engine::Node*>(sender)->getTag() == TAG_RATE) {
        // The offer is switched off before the rating is started, and it is not switched on again
        // here whatever comes of that.
        AppConfig::getInstance()->offPopRateState();
        // The dialog stands over a result, where the tip is left when it closes.
        HostActions::rate(HostActions::kAboveTheResult);
    }
    // Comes last because it may release the layer.
    removeFromParentAndCleanup(true);
}

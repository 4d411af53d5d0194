/*
 * Builds a line of text as a layer, either with a backdrop for touches or as a passing tip on the
 * running scene. `create` hands the new layer to `init`, which adds the children; `flash` goes
 * through the same `create`, then sizes a pad to the finished label, places the layer and starts
 * its action.
 */
#include "menus/TipLayer.h"

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/CSwallowTouchLayer.h"
#include "utils/ActionUtil.h"

namespace {

constexpr float kFlashSeconds = 3.0f;
const char* const kFlashPad = "res/ui_kill_pad.9.png";
const engine::Rect kFlashPadInsets(27, 27, 2, 2);
// Above every dialog a scene may have open.
constexpr int kFlashZOrder = 1000;

}  // namespace

TipLayer* TipLayer::create(const std::string& text, bool modal) {
    auto* layer = new TipLayer();
    return engine::autoreleased(layer, layer->init(text, modal));
}

bool TipLayer::init(const std::string& text, bool modal) {
    if (!Layer::init()) {
        return false;
    }
    if (modal) {
        addChild(CSwallowTouchLayer::create(128));
    }
    _label = engine::Label::createWithTTF(text, "fonts/red.ttf", 42);
    // A label that cannot be made leaves the layer empty but still valid, which is why `flash`
    // tests `_label` before measuring it.
    if (_label != nullptr) {
        addChild(_label);
    }
    return true;
}

void TipLayer::flash(const std::string& text, float height) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    TipLayer* tip = create(text, false);
    if (scene == nullptr || tip == nullptr) {
        return;
    }
    // On the kill banner's dark pad, so that it reads over any picture.
    if (tip->_label != nullptr) {
        if (auto* pad = engine::Scale9Sprite::create(kFlashPad, kFlashPadInsets)) {
            const engine::Size text = tip->_label->getContentSize();
            // A label of 300 by 50 gets a pad of 380 by 90.
            pad->setContentSize(engine::Size(text.width + 80, text.height + 40));
            tip->addChild(pad, -1);
        }
    }
    const engine::Size visible = director->getVisibleSize();
    tip->setPosition(director->getVisibleOrigin() +
                     engine::Vec2(visible.width / 2, visible.height * height));
    scene->addChild(tip, kFlashZOrder);
    ActionUtil::runActionTip(tip, kFlashSeconds, true);
}

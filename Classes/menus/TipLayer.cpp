#include "menus/TipLayer.h"

#include "engine/2d/Label.h"
#include "menus/CSwallowTouchLayer.h"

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
    if (engine::Label* label = engine::Label::createWithTTF(text, "fonts/red.ttf", 42)) {
        addChild(label);
    }
    return true;
}

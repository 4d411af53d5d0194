/*
 * Covers the screen in black at the given strength and takes the touches that reach it. The
 * listener made in initWithOpacity() sends a touch to onTouchBegan(), which runs the callback if
 * one is set and then claims the touch; with swallowing on, it goes no lower.
 */
#include "menus/CSwallowTouchLayer.h"

#include "engine/event/EventListener.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/LayerColor.h"

CSwallowTouchLayer* CSwallowTouchLayer::create(int opacity) {
    auto* layer = new CSwallowTouchLayer();
    return engine::autoreleased(layer, layer->initWithOpacity(opacity));
}

bool CSwallowTouchLayer::initWithOpacity(int opacity) {
    if (!Layer::init()) {
        return false;
    }
    // The mask keeps the low eight bits, so 180 stays 180 but 256 becomes 0, fully clear.
    addChild(
        engine::LayerColor::create(engine::Color4B(0, 0, 0, static_cast<uint8_t>(opacity & 0xff))));
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        onTouchEnded(touch, event);
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void CSwallowTouchLayer::setSelectorAndTarget(TouchCallback callback, engine::Node* argument) {
    _callback = std::move(callback);
    _callbackArg = argument;
}

bool CSwallowTouchLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Hiding the layer does not remove its listener, so the touch has to be refused here.
    if (!isVisible()) {
        return false;
    }
    if (_callback) {
        _callback(_callbackArg);
    }
    return true;
}

void CSwallowTouchLayer::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {}

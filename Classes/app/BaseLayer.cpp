/*
 * Builds plain layers and gives the back key its default effect.
 */
#include "app/BaseLayer.h"

BaseLayer* BaseLayer::create() {
    auto* layer = new BaseLayer();
    return engine::autoreleased(layer, layer->init());
}

void BaseLayer::doBackHander() {
    removeFromParentAndCleanup(true);
}

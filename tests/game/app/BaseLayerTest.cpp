/*
 * Checks that a layer's back handler detaches it and unschedules its timers.
 */
#include "app/BaseLayer.h"
#include "support/EngineTest.h"

namespace {

class BaseLayerTest : public EngineTest {};

TEST_F(BaseLayerTest, TheBackKeyClosesTheLayerAndStopsItsTimers) {
    BaseLayer* layer = BaseLayer::create();
    EXPECT_EQ(layer->getClickTag(), -1);
    scene->addChild(layer);
    int fired = 0;
    layer->schedule([&](float) { ++fired; }, "tick");
    // Held so the layer can still be queried after leaving its parent; released below.
    layer->retain();
    layer->doBackHander();
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_FALSE(layer->isScheduled("tick"));
    step(2);
    EXPECT_EQ(fired, 0);
    layer->release();
}

}  // namespace

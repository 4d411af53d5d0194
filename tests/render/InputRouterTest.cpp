#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/platform/InputRouter.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

class InputRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            seen.push_back("began " + std::to_string(touch->getId()));
            return true;
        };
        listener->onTouchEnded = [this](Touch* touch, Event*) {
            seen.push_back("ended " + std::to_string(touch->getId()));
        };
        listener->onTouchCancelled = [this](Touch* touch, Event*) {
            seen.push_back("cancelled " + std::to_string(touch->getId()));
        };
        dispatcher.addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override {
        dispatcher.removeAllEventListeners();
        AutoreleasePool::getInstance()->drain();
    }

    void finger(long id, EventTouch::Phase phase) {
        router.pointer(InputRouter::Source(1, id), phase, Vec2(100, 100), &dispatcher);
    }

    EventDispatcher dispatcher;
    InputRouter router;
    std::vector<std::string> seen;
};

}  // namespace

// A browser cancels a finger on its own (a system gesture, an alert): the same finger, or the
// next with its number, must be able to press again, and its touch number is free for others.
TEST_F(InputRouterTest, AFingerCancelledByThePlatformCanPressAgain) {
    finger(4, EventTouch::Phase::BEGAN);
    finger(4, EventTouch::Phase::CANCELLED);
    finger(5, EventTouch::Phase::BEGAN);
    finger(4, EventTouch::Phase::BEGAN);
    finger(4, EventTouch::Phase::ENDED);
    finger(5, EventTouch::Phase::ENDED);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0", "cancelled 0", "began 0", "began 1",
                                              "ended 1", "ended 0"}));
}

#include <gtest/gtest.h>

#include <string>

#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/ListView.h"
#include "support/EngineTest.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScrollViewTest : public EngineTest {
protected:
    // Presses at `from`, moves to `to` in `steps` frames, releases.
    static void drag(const Vec2& from, const Vec2& to, int steps) {
        Touch* finger = Touch::create(0, from);
        finger->retain();  // it lives across frames, and every frame drains the pool
        send(EventTouch::Phase::BEGAN, finger);
        for (int i = 1; i <= steps; ++i) {
            finger->moveTo(from + (to - from) * (static_cast<float>(i) / steps));
            send(EventTouch::Phase::MOVED, finger);
            step(1);
        }
        send(EventTouch::Phase::ENDED, finger);
        finger->release();
    }

    // A vertical view of 400 × 300 at (100, 100) over content 1000 high, top row showing.
    ScrollView* makeView(bool bounce) {
        ScrollView* view = ScrollView::create();
        view->setContentSize(Size(400, 300));
        view->setPosition(100, 100);
        view->setBounceEnabled(bounce);
        view->setInnerContainerSize(Size(400, 1000));
        scene->addChild(view);
        return view;
    }
};

TEST_F(ScrollViewTest, TheInnerContainerStartsAtTheTopAndStaysInRange) {
    ScrollView* view = makeView(false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    view->setInnerContainerPosition(Vec2(0, 50));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->setInnerContainerPosition(Vec2(-30, -900));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    view->setInnerContainerSize(Size(100, 100));  // never smaller than the view
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 300));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentAlongItsDirectionOnly) {
    ScrollView* view = makeView(false);
    drag(Vec2(300, 150), Vec2(250, 350), 10);  // up by 200, sideways ignored
    step(120);                                 // let any flick die out
    Vec2 at = view->getInnerContainerPosition();
    EXPECT_EQ(at.x, 0);
    EXPECT_GE(at.y, -500);  // at least the dragged distance, maybe more from the flick
    EXPECT_LE(at.y, 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, WithBounceAnOverscrolledEndSpringsBack) {
    ScrollView* view = makeView(true);
    drag(Vec2(300, 350), Vec2(300, 150), 5);  // pulls the top further down: past the end
    EXPECT_LT(view->getInnerContainerPosition().y, -700);
    step(180);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, ATapOnAnItemClicksButADragOnItScrollsInstead) {
    ScrollView* view = makeView(false);
    Widget* item = Widget::create();
    item->setContentSize(Size(200, 100));
    item->setPosition(200, 900);  // near the top of the content: on screen at first
    item->setTouchEnabled(true);
    int clicks = 0;
    item->addClickEventListener([&clicks](Ref*) { ++clicks; });
    view->addChild(item);
    // The item's centre is at (100 + 200, 100 + 900 - 700) = (300, 300) on screen.
    drag(Vec2(300, 300), Vec2(305, 305), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -700));

    drag(Vec2(300, 300), Vec2(300, 200), 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item->isHighlighted());
    EXPECT_EQ(view->getInnerContainerPosition().y, -700);  // dragging down past the top: held
    drag(Vec2(300, 250), Vec2(300, 400), 5);
    EXPECT_GT(view->getInnerContainerPosition().y, -700);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ItemsScrolledOutOfTheViewTakeNoTouch) {
    ScrollView* view = makeView(false);
    Widget* item = Widget::create();
    item->setContentSize(Size(200, 100));
    item->setPosition(200, 100);  // near the bottom of the content: below the view at first
    item->setTouchEnabled(true);
    int clicks = 0;
    item->addClickEventListener([&clicks](Ref*) { ++clicks; });
    view->addChild(item);
    // On screen it would sit at y = 100 + 100 - 700 = -500: outside the view's box.
    view->setInnerContainerPosition(Vec2(0, -50));  // now its centre is at (300, 150)
    drag(Vec2(300, 150), Vec2(300, 150), 1);
    EXPECT_EQ(clicks, 1);
    view->setInnerContainerPosition(Vec2(0, -20));  // centre at (300, 180), top half hidden
    drag(Vec2(300, 95), Vec2(300, 95), 1);          // on the item but below the view
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AHorizontalListLinesItemsUpAndJumpsToOne) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::HORIZONTAL);
    list->setContentSize(Size(1680, 520));
    for (int i = 0; i < 7; ++i) {
        Layout* item = Layout::create();
        item->setContentSize(Size(280, 520));
        list->pushBackCustomItem(item);
    }
    list->setInnerContainerSize(Size(1960, 520));
    scene->addChild(list);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list->getItem(i)->getPosition(), Vec2(280.0f * i, 0));
    }
    EXPECT_EQ(list->getItem(7), nullptr);

    list->jumpToItem(1, Vec2(0, 0), Vec2(0, 0.5f));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-280, 0));
    list->jumpToItem(6, Vec2(0, 0), Vec2(0, 0.5f));  // as far as the content allows
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(-280, 0));
    list->jumpToItem(0, Vec2(0, 0), Vec2(0, 0.5f));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, AVerticalListStacksFromTheTopWithMarginAndGravity) {
    ListView* list = ListView::create();
    list->setDirection(ScrollView::Direction::VERTICAL);
    list->setContentSize(Size(300, 200));
    list->setGravity(ListView::Gravity::RIGHT);
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i) {
        Layout* item = Layout::create();
        item->setContentSize(Size(100, 100));
        list->pushBackCustomItem(item);
    }
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 320));
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(200, 220));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(200, 0));
    list->jumpToItem(2, Vec2(0, 0), Vec2(0, 0));
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
}

}  // namespace

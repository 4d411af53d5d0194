/*
 * Checks how a plain Widget turns touches into began, moved, ended, canceled and click reports,
 * when it keeps a touch from listeners behind it, and what its callbacks may do to the widget
 * while they run. Each test gets its widget from makeWidget(), presses at points inside or outside
 * its box, and compares the text gathered in `seen` or a counter. Order matters in that text,
 * since the click must follow `ended`.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"
#include "support/TouchRecorder.h"

using namespace engine;
using engine::ui::Widget;

namespace {

class WidgetTest : public EngineTest {
protected:
    // A 100 × 50 widget centred on (200, 200) that writes its events into `seen`.
    Widget* makeWidget(Node* parent = nullptr) {
        Widget* widget = Widget::create();
        widget->setContentSize(Size(100, 50));
        widget->setPosition(200, 200);
        widget->setTouchEnabled(true);
        recordTouches(widget, seen);
        (parent ? parent : scene)->addChild(widget);
        return widget;
    }

    std::string seen;
};

TEST_F(WidgetTest, ClicksOnlyWhenPressedAndReleasedInside) {
    // The widget covers x 150 to 250 and y 175 to 225. A touch that begins at (260, 200) is
    // outside and stays unreported even when it slides in.
    PressCase cases[] = {
        {"tap inside", {200, 200}, {}, "began ended click "},
        {"slide within", {160, 190}, {{240, 210}}, "began moved ended click "},
        {"leave and come back",
         {200, 200},
         {{400, 400}, {210, 200}},
         "began moved moved ended click "},
        {"released outside", {200, 200}, {{400, 400}}, "began moved canceled "},
        {"began outside", {260, 200}, {{200, 200}}, ""},
    };
    Widget* widget = makeWidget();
    for (const PressCase& c : cases) {
        seen.clear();
        press(c.start, c.path);
        EXPECT_EQ(seen, c.expected) << c.name;
        // The highlight must be gone however the press ended, also after a cancel.
        EXPECT_FALSE(widget->isHighlighted()) << c.name;
    }
}

TEST_F(WidgetTest, DisabledHiddenOrUntouchableWidgetsTakeNoTouch) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Widget* widget = makeWidget(holder);
    // Each obstacle is lifted before the next is set, so every silent press has a single cause.
    // The last press shows that the widget could be reached all along.
    widget->setEnabled(false);
    press({200, 200}, {});
    widget->setEnabled(true);
    // Hides the parent, not the widget: a widget under a hidden node must not take touches either.
    holder->setVisible(false);
    press({200, 200}, {});
    holder->setVisible(true);
    widget->setTouchEnabled(false);
    press({200, 200}, {});
    EXPECT_EQ(seen, "");
    widget->setTouchEnabled(true);
    press({200, 200}, {});
    EXPECT_EQ(seen, "began ended click ");
}

TEST_F(WidgetTest, ATakenTouchIsSwallowedUnlessTheWidgetLetsItThrough) {
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&below](Touch*, Event*) {
        ++below;
        return true;
    };
    // This listener is asked after the widget, so `below` counts the touches that the widget did
    // not keep.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    Widget* widget = makeWidget();
    press({200, 200}, {});
    EXPECT_EQ(below, 0);
    widget->setSwallowTouches(false);
    press({200, 200}, {});
    EXPECT_EQ(below, 1);
    press({500, 500}, {});  // not on the widget: passes either way
    EXPECT_EQ(below, 2);
}

TEST_F(WidgetTest, AClickHandlerMayRemoveItsWidget) {
    Widget* widget = makeWidget();
    // Replaces the click listener set by recordTouches(), so `removed` stands where `click` would.
    widget->addClickEventListener([this](Ref* sender) {
        static_cast<Node*>(sender)->removeFromParent();
        seen += "removed ";
    });
    press({200, 200}, {});
    EXPECT_EQ(seen, "began ended removed ");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    (void)widget;
}

// Each from inside its own call: a touch callback hands in its successor and then reads
// what it captured, one takes itself away, a click callback hands in another, and a touch
// callback removes its widget while only the scene held it.
TEST_F(WidgetTest, CallbacksMayReplaceOrClearThemselvesOrRemoveTheirWidget) {
    Widget* widget = makeWidget();
    std::string name = "first ";
    widget->addTouchEventListener([this, widget, name](Ref*, Widget::TouchEventType) {
        widget->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
            seen += type == Widget::TouchEventType::MOVED ? "moved " : "later ";
        });
        // `name` is a copy held by the running callback itself, so the widget must keep the
        // replaced callback alive until it returns.
        seen += name;
    });
    widget->addClickEventListener([this, widget](Ref*) {
        widget->addClickEventListener([this](Ref*) { seen += "second click "; });
        seen += "click ";
    });
    // `began` runs the first callback, which writes `first`; the move and the end already go to
    // its successor, and the click installs the second click callback. The next press therefore
    // gives `later later second click`.
    press({200, 200}, {{210, 200}});
    press({200, 200}, {});
    EXPECT_EQ(seen, "first moved later click later later second click ");

    seen.clear();
    // Otherwise `second click` would follow `once` below.
    widget->addClickEventListener(nullptr);
    widget->addTouchEventListener([this, widget](Ref*, Widget::TouchEventType) {
        widget->addTouchEventListener(nullptr);
        seen += "once ";
    });
    press({200, 200}, {{210, 200}});
    // The callback clears itself on `began`, so the move and the end of the same press find no
    // listener.
    EXPECT_EQ(seen, "once ");

    seen.clear();
    widget->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::MOVED) {
            static_cast<Node*>(sender)->removeFromParent();
            seen += "removed ";
        }
    });
    // The first move removes the widget; a second `removed` would show that the touch still
    // reached it.
    press({200, 200}, {{210, 200}, {220, 200}});
    EXPECT_EQ(seen, "removed ");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

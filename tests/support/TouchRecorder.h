#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/ui/Widget.h"

// Writes a widget's touch events and clicks into `seen`, as "began moved ended canceled click".
inline void recordTouches(engine::ui::Widget* widget, std::string& seen) {
    using engine::ui::Widget;
    widget->addTouchEventListener([&seen](engine::Ref*, Widget::TouchEventType type) {
        const char* names[] = {"began ", "moved ", "ended ", "canceled "};
        seen += names[static_cast<int>(type)];
    });
    widget->addClickEventListener([&seen](engine::Ref*) { seen += "click "; });
}

// A finger going down at `start`, moving along `path` and lifting, and what it must record.
struct PressCase {
    const char* name;
    engine::Vec2 start;
    std::vector<engine::Vec2> path;
    const char* expected;
};

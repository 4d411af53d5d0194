#include "engine/ui/Layout.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    auto* layout = new Layout();
    return autoreleased(layout, layout->init());
}

bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    // Containers are placed by their corner, like the layers they stand in for.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

}  // namespace ui
}  // namespace engine

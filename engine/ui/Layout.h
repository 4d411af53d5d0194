#pragma once

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

// A plain container widget of a given size: list items, pads, groups of controls.
class Layout : public Widget {
public:
    static Layout* create();
    bool init() override;
};

}  // namespace ui
}  // namespace engine

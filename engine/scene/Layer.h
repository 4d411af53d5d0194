#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen grouping node for one part of a screen: a HUD, a dialog, a world.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine

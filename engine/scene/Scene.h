#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen; it covers the design area.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine

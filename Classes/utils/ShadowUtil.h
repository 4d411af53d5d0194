#pragma once

namespace engine {
class Node;
}

// After-images: what a dashing tank leaves behind.
class ShadowUtil {
public:
    // A copy of the node's current picture (its sprites, as they show), at its place in its
    // parent, that fades away in 0.8 s and then goes (see AfterImages). Nothing for a node
    // less than a pixel wide or hidden.
    static void addGhost(engine::Node* node);
};

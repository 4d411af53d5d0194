#pragma once

namespace engine {
class Node;
}

// After-images: what a dashing tank leaves behind.
class ShadowUtil {
public:
    // A copy of the node's current picture, at its place in its parent, that fades away in
    // 0.8 s and then removes itself. Nothing for a node less than a pixel wide.
    static void addGhost(engine::Node* node);
};

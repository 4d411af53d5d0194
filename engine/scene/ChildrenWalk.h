#pragma once

#include <vector>

#include "engine/base/Vector.h"

namespace engine {

class Node;

// The children of a node as they were when a walk over them began, each kept alive to the
// walk's end: the handlers a walk calls (entering, leaving, cleaning up) may add or remove
// siblings. Its buffers are kept for later walks, one a level of the tree walked at once, so
// that adding and removing nodes again and again allocates nothing once the tree was walked.
class ChildrenWalk {
public:
    explicit ChildrenWalk(const Vector<Node*>& children);
    ~ChildrenWalk();
    ChildrenWalk(const ChildrenWalk&) = delete;
    ChildrenWalk& operator=(const ChildrenWalk&) = delete;

    std::vector<Node*>::const_iterator begin() const;
    std::vector<Node*>::const_iterator end() const;

private:
    // Null for a node without children, the most common kind.
    std::vector<Node*>* _children = nullptr;
};

}  // namespace engine

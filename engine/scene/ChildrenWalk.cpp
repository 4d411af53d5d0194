#include "engine/scene/ChildrenWalk.h"

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Main thread only, as the scene graph is. Never destroyed: a node may still be let go of
// while the program's statics are.
std::vector<std::unique_ptr<std::vector<Node*>>>& spareBuffers() {
    static auto* spare = new std::vector<std::unique_ptr<std::vector<Node*>>>();
    return *spare;
}

const std::vector<Node*>& nothing() {
    static const std::vector<Node*> empty;
    return empty;
}

}  // namespace

ChildrenWalk::ChildrenWalk(const Vector<Node*>& children) {
    if (children.empty()) {
        return;
    }
    auto& spare = spareBuffers();
    if (spare.empty()) {
        _children = new std::vector<Node*>();
    } else {
        _children = spare.back().release();
        spare.pop_back();
    }
    _children->assign(children.begin(), children.end());
    for (Node* child : *_children) {
        child->retain();
    }
}

ChildrenWalk::~ChildrenWalk() {
    if (_children == nullptr) {
        return;
    }
    // Releasing may end in a destructor that walks other children: the buffer is handed back
    // only once it is done with.
    for (Node* child : *_children) {
        child->release();
    }
    _children->clear();
    spareBuffers().emplace_back(_children);
}

std::vector<Node*>::const_iterator ChildrenWalk::begin() const {
    return _children != nullptr ? _children->cbegin() : nothing().cbegin();
}

std::vector<Node*>::const_iterator ChildrenWalk::end() const {
    return _children != nullptr ? _children->cend() : nothing().cend();
}

}  // namespace engine

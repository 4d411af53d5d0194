/*
 * Public operations wrap virtual hooks that the node kinds override: a precondition can refuse
 * evaluation before the hook runs, while ticks and transitions go straight to theirs. Children
 * fill their slots in the order they were added, and each holds a plain pointer to its parent,
 * along which the running action is reported up to the root.
 */
#include "ai/BevNode.h"

#include "engine/base/Log.h"

namespace MBev {

BevNode::~BevNode() = default;

bool BevNode::Evaluate(const AnyData& input) {
    if (_precondition && !_precondition->ExternalCondition(input)) {
        return false;
    }
    return _DoEvaluate(input);
}

void BevNode::Transition(const AnyData& input) {
    _DoTransition(input);
}

BevRunningStatus BevNode::Tick(const AnyData& input, AnyData& output) {
    return _DoTick(input, output);
}

void BevNode::SetPrecondition(std::unique_ptr<BevNodePrecondition> precondition) {
    _precondition = std::move(precondition);
}

void BevNode::SetActiveNode(BevNode* node) {
    // Keeps the value of the previous call even when it is the same node: a running action reports
    // itself on every tick, so both fields soon hold it.
    _lastActiveNode = _activeNode;
    _activeNode = node;
    if (_parent != nullptr) {
        _parent->SetActiveNode(node);
    }
}

bool BevNode::_DoEvaluate(const AnyData& /*input*/) {
    return true;
}

void BevNode::_DoTransition(const AnyData& /*input*/) {}

BevRunningStatus BevNode::_DoTick(const AnyData& /*input*/, AnyData& /*output*/) {
    return STATUS_FINISH;
}

bool BevNode::addChildNode(std::unique_ptr<BevNode> child) {
    if (!child) {
        return false;
    }
    if (_childCount == MAX_CHILDREN) {
        engine::log("behaviour tree: node \"%s\" already has %u children", _name.c_str(),
                    MAX_CHILDREN);
        return false;
    }
    // Must come before the move below, which leaves `child` empty.
    child->_parent = this;
    _children[_childCount++] = std::move(child);
    return true;
}

}  // namespace MBev

#pragma once

#include <array>
#include <memory>
#include <string>

#include "ai/AnyData.h"
#include "ai/BevNodePrecondition.h"

namespace MBev {

// What one step of a subtree came to. Actions may return other values: any negative one counts
// as an error, any positive one other than STATUS_FINISH keeps an action running.
enum BevRunningStatus : int {
    STATUS_EXECUTING = 0,
    STATUS_FINISH = 1,
    STATUS_ERROR = -1,
};

constexpr unsigned MAX_CHILDREN = 16;
constexpr unsigned INVALID_CHILD_INDEX = MAX_CHILDREN;

// A node of a behaviour tree. The owner drives the root: each step `Evaluate`, and when that
// says yes `Tick` with the same input; `Transition` abandons whatever runs. A node owns its
// children and its precondition, and keeps its own step state, so a tree serves one agent.
// Nothing here allocates once the tree is built.
class BevNode {
public:
    BevNode() = default;
    BevNode(const BevNode&) = delete;
    BevNode& operator=(const BevNode&) = delete;
    virtual ~BevNode();

    bool Evaluate(const AnyData& input);
    void Transition(const AnyData& input);
    BevRunningStatus Tick(const AnyData& input, AnyData& output);

    // Takes the child and returns it for further building, or refuses it (and destroys it)
    // when all sixteen slots are taken.
    template <typename Node>
    Node* AddChild(std::unique_ptr<Node> child) {
        Node* added = child.get();
        return addChildNode(std::move(child)) ? added : nullptr;
    }
    void SetPrecondition(std::unique_ptr<BevNodePrecondition> precondition);
    void SetName(const std::string& name) { _name = name; }
    const std::string& GetName() const { return _name; }

    BevNode* GetParent() const { return _parent; }
    unsigned GetChildCount() const { return _childCount; }
    // Records which action runs, here and in every ancestor up to the root.
    void SetActiveNode(BevNode* node);
    BevNode* GetActiveNode() const { return _activeNode; }
    BevNode* GetLastActiveNode() const { return _lastActiveNode; }

    bool _bCheckIndex(unsigned index) const { return index < _childCount; }

protected:
    virtual bool _DoEvaluate(const AnyData& input);
    virtual void _DoTransition(const AnyData& input);
    virtual BevRunningStatus _DoTick(const AnyData& input, AnyData& output);

    BevNode& child(unsigned index) const { return *_children[index]; }

private:
    bool addChildNode(std::unique_ptr<BevNode> child);

    std::array<std::unique_ptr<BevNode>, MAX_CHILDREN> _children;
    unsigned _childCount = 0;
    BevNode* _parent = nullptr;
    BevNode* _activeNode = nullptr;
    BevNode* _lastActiveNode = nullptr;
    std::unique_ptr<BevNodePrecondition> _precondition;
    std::string _name;
};

}  // namespace MBev

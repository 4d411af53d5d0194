#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/base/SweptList.h"

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. It holds the actions, never their targets (the
// registries' rule, see Node): a target keeps its actions until it stops them or is destroyed,
// and while its actions step it is kept alive, so an action may remove its own target. Targets
// are stepped in the order they first received an action, their actions in the order they
// started. Removing costs what is removed, not what runs.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // Forgets `target` entirely: its destructor calls this, so an object made later at the
    // same address starts afresh.
    void removeTarget(const Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        Retained<Action> action;
        bool removed;
    };
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        // Its node is gone: the element goes with its last action.
        bool targetGone = false;
        // Waiting in _dirty for its removed slots to go.
        bool dirty = false;
        size_t live = 0;
        std::vector<Slot> slots;
    };
    struct ElementTraits {
        static bool isRemoved(const std::unique_ptr<Element>& element) { return element->removed; }
        static void dispose(std::unique_ptr<Element>& element);
    };

    Element* find(const Node* target) const;
    void markRemoved(Element& element, size_t slot);
    // Drops the element's removed slots now, or after the running update.
    void compactSoon(Element& element);
    void compact(Element& element);
    void compactDirty();

    SweptList<std::unique_ptr<Element>, ElementTraits> _elements;
    std::unordered_map<const Node*, Element*> _index;
    std::vector<Element*> _dirty;
    std::vector<Retained<Action>> _finished;
    bool _updating = false;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once per frame. A node with actions is retained until its last
// action ends or is removed, so an action may remove its own target safely. Targets are
// stepped in the order they first received an action, their actions in the order they started.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        Action* action;
        bool removed;
    };
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Slot> slots;
    };

    Element* find(const Node* target) const;
    void markRemoved(Slot& slot);
    void sweep();

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _index;
    bool _updating = false;
};

}  // namespace engine

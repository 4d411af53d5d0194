#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    Element* element = find(target);
    if (element == nullptr) {
        _elements.push_back(std::make_unique<Element>());
        element = _elements.back().get();
        element->target = target;
        element->paused = paused;
        target->retain();
        _index[target] = element;
    }
    action->retain();
    element->slots.push_back(Slot{action, false});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Slot& slot) {
    if (slot.removed) {
        return;
    }
    slot.removed = true;
    if (slot.action->getTarget() != nullptr) {
        slot.action->stop();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    if (Element* element = find(action->getOriginalTarget())) {
        for (Slot& slot : element->slots) {
            if (slot.action == action) {
                markRemoved(slot);
                break;
            }
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Element* element = find(target)) {
        for (Slot& slot : element->slots) {
            if (!slot.removed && slot.action->getTag() == tag) {
                markRemoved(slot);
                break;
            }
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        for (Slot& slot : element->slots) {
            markRemoved(slot);
        }
    }
    sweep();
}

void ActionManager::removeAllActions() {
    for (auto& element : _elements) {
        for (Slot& slot : element->slots) {
            markRemoved(slot);
        }
    }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target)) {
        for (const Slot& slot : element->slots) {
            if (!slot.removed && slot.action->getTag() == tag) {
                return slot.action;
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (element == nullptr) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(element->slots.begin(), element->slots.end(),
                                             [](const Slot& s) { return !s.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

void ActionManager::update(float dt) {
    _updating = true;
    // Targets and actions added during this pass start stepping next frame.
    size_t elementCount = _elements.size();
    for (size_t e = 0; e < elementCount; ++e) {
        Element* element = _elements[e].get();
        size_t slotCount = element->slots.size();
        for (size_t i = 0; i < slotCount && !element->paused; ++i) {
            Action* action = element->slots[i].action;
            if (element->slots[i].removed) {
                continue;
            }
            action->step(dt);
            // Stepping may have added slots, so index again instead of keeping a reference.
            if (action->isDone()) {
                markRemoved(element->slots[i]);
            }
        }
    }
    _updating = false;
    sweep();
}

void ActionManager::sweep() {
    if (_updating) {
        return;
    }
    std::vector<Action*> finishedActions;
    std::vector<Node*> finishedTargets;
    for (auto& element : _elements) {
        auto& slots = element->slots;
        for (const Slot& slot : slots) {
            if (slot.removed) {
                finishedActions.push_back(slot.action);
            }
        }
        slots.erase(
            std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return s.removed; }),
            slots.end());
        if (slots.empty()) {
            finishedTargets.push_back(element->target);
            _index.erase(element->target);
        }
    }
    _elements.erase(std::remove_if(_elements.begin(), _elements.end(),
                                   [](const auto& element) { return element->slots.empty(); }),
                    _elements.end());
    // Released only once the lists are consistent: a release may destroy a node, whose
    // destructor comes back here.
    for (Action* action : finishedActions) {
        action->release();
    }
    for (Node* target : finishedTargets) {
        target->release();
    }
}

}  // namespace engine

#include "engine/scene/ActionManager.h"

#include "engine/base/Guard.h"
#include "engine/base/Retained.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;

void ActionManager::ElementTraits::dispose(std::unique_ptr<Element>& element) {
    element.reset();
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        refuse("ActionManager::addAction", "no %s given", action == nullptr ? "action" : "node");
        return;
    }
    if (action->getTarget() != nullptr) {
        refuse("ActionManager::addAction",
               "the action runs already; an action runs on one node at a time, so clone it");
        return;
    }
    Element* element = find(target);
    if (element == nullptr) {
        auto made = std::make_unique<Element>();
        element = made.get();
        element->target = target;
        _index[target] = element;
        _elements.add(std::move(made));
    }
    // An element left without actions is kept for its node's next ones, which start as those
    // of a node met for the first time.
    if (element->slots.empty()) {
        element->paused = paused;
    }
    element->slots.push_back(Slot{Retained<Action>(action), false});
    ++element->live;
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Element& element, size_t index) {
    Slot& slot = element.slots[index];
    if (slot.removed) {
        return;
    }
    slot.removed = true;
    --element.live;
    if (slot.action->getTarget() != nullptr) {
        slot.action->stop();
    }
}

void ActionManager::compactSoon(Element& element) {
    if (!_updating) {
        compact(element);
    } else if (!element.dirty) {
        element.dirty = true;
        _dirty.push_back(&element);
    }
}

void ActionManager::compact(Element& element) {
    element.dirty = false;
    auto& slots = element.slots;
    size_t kept = 0;
    for (Slot& slot : slots) {
        if (slot.removed) {
            _finished.push_back(std::move(slot.action));
        } else {
            slots[kept++] = std::move(slot);
        }
    }
    slots.resize(kept);
    // Kept while its node lives: a node that starts and stops its actions again and again
    // (a tank's tracks) then runs them without making anything.
    if (slots.empty() && element.targetGone && !element.removed) {
        element.removed = true;
        auto indexed = _index.find(element.target);
        if (indexed != _index.end() && indexed->second == &element) {
            _index.erase(indexed);
        }
        _elements.noteRemoved();  // may sweep the element away: nothing touches it after
    }
    // Released once the books are straight: a release may end in a destructor that comes back
    // here, and then fills the member buffer while this round releases from its own.
    std::vector<Retained<Action>> finished;
    finished.swap(_finished);
    finished.clear();
    if (_finished.empty()) {
        _finished.swap(finished);
    }
}

void ActionManager::compactDirty() {
    for (size_t i = 0; i < _dirty.size(); ++i) {
        compact(*_dirty[i]);
    }
    _dirty.clear();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    Element* element = find(action->getOriginalTarget());
    if (element == nullptr) {
        return;
    }
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (element->slots[i].action.get() == action) {
            markRemoved(*element, i);
            compactSoon(*element);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    for (size_t i = 0; i < element->slots.size(); ++i) {
        if (!element->slots[i].removed && element->slots[i].action->getTag() == tag) {
            markRemoved(*element, i);
            compactSoon(*element);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = find(target)) {
        for (size_t i = 0; i < element->slots.size(); ++i) {
            markRemoved(*element, i);
        }
        compactSoon(*element);
    }
}

void ActionManager::removeTarget(const Node* target) {
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    // Whatever is made later at this address starts afresh.
    _index.erase(target);
    element->targetGone = true;
    for (size_t i = 0; i < element->slots.size(); ++i) {
        markRemoved(*element, i);
    }
    compactSoon(*element);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (const auto& entry : _index) {
        targets.push_back(entry.second->target);
    }
    // Looked up again each time: a released action may end in a destructor that removes more.
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
    _elements.settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Element* element = find(target)) {
        for (const Slot& slot : element->slots) {
            if (!slot.removed && slot.action->getTag() == tag) {
                return slot.action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    return element == nullptr ? 0 : element->live;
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
    decltype(_elements)::Walk walk(_elements);
    _updating = true;
    // Targets and actions added during this pass start stepping next frame.
    for (size_t e = 0, elementCount = _elements.size(); e < elementCount; ++e) {
        Element* element = _elements[e].get();
        if (element->removed || element->paused || element->live == 0) {
            continue;
        }
        // Kept while its actions step, which may let go of it.
        const Retained<Node> target(element->target);
        for (size_t i = 0, count = element->slots.size(); i < count && !element->paused; ++i) {
            // Stepping may add slots, so index again instead of keeping a reference.
            if (element->slots[i].removed) {
                continue;
            }
            Action* action = element->slots[i].action.get();
            action->step(dt);
            if (action->isDone()) {
                markRemoved(*element, i);
                compactSoon(*element);
            }
        }
    }
    _updating = false;
    compactDirty();
}

}  // namespace engine

/*
 * Keeps each observer in two places: a list that owns it and that posts walk, and an index by
 * target, holding plain pointers, that answers lookups and removals. A removal takes the index
 * entry out at once but only marks the list entry, so a callback can remove observers, itself
 * included, during a post. Posts from other threads leave their name in a queue under the mutex,
 * and deliverQueued replays them. That mutex covers the queue alone, so adding and removing belong
 * on the main thread.
 */
#include "engine/event/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Guard.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

// Searches the index alone, so an observer that is marked but not yet swept is not found, and its
// target can register the same name again at once.
NotificationCenter::Observer* NotificationCenter::find(const Ref* target,
                                                       const std::string& name) const {
    auto found = _byTarget.find(target);
    if (found != _byTarget.end()) {
        for (Observer* observer : found->second) {
            if (observer->name == name) {
                return observer;
            }
        }
    }
    return nullptr;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    if (!callback) {
        refuse("NotificationCenter::addObserver", "no callback given for \"%s\"", name.c_str());
        return;
    }
    if (find(target, name) != nullptr) {
        refuse("NotificationCenter::addObserver",
               "the target observes \"%s\" already; remove that first", name.c_str());
        return;
    }
    auto observer = std::make_unique<Observer>(Observer{target, name, std::move(callback), false});
    // The index points at the heap object, not at the list's slot, so the pointer holds when the
    // list moves its unique_ptrs about.
    _byTarget[target].push_back(observer.get());
    _observers.add(std::move(observer));
}

// The list may destroy the observer from here on, so callers take its pointer out of _byTarget
// first.
void NotificationCenter::markRemoved(Observer& observer) {
    observer.removed = true;
    _observers.noteRemoved();
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto found = _byTarget.find(target);
    if (found == _byTarget.end()) {
        return;
    }
    auto& mine = found->second;
    auto it = std::find_if(mine.begin(), mine.end(),
                           [&name](const Observer* observer) { return observer->name == name; });
    if (it == mine.end()) {
        return;
    }
    Observer* observer = *it;
    mine.erase(it);
    if (mine.empty()) {
        _byTarget.erase(found);
    }
    markRemoved(*observer);
}

int NotificationCenter::removeAllObservers(Ref* target) {
    auto found = _byTarget.find(target);
    if (found == _byTarget.end()) {
        return 0;
    }
    // The target's entry is gone before anything is marked, so a call that comes back in for the
    // same target finds nothing left to remove.
    std::vector<Observer*> mine;
    mine.swap(found->second);
    _byTarget.erase(found);
    // Nothing is swept before all are marked: a swept callback may take others with it.
    decltype(_observers)::Walk walk(_observers);
    for (Observer* observer : mine) {
        markRemoved(*observer);
    }
    return static_cast<int>(mine.size());
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return find(target, name) != nullptr;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (std::this_thread::get_id() != _mainThread) {
        // Another thread has no business running game code; only the name crosses over.
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queue.push_back(name);
        return;
    }
    // Observers added by a callback hear from the next notification on. An observer removed
    // by a callback lives until the walk ends and none is ever given a new callback, so each
    // is called in place rather than through a copy.
    decltype(_observers)::Walk walk(_observers);
    for (size_t i = 0, count = _observers.size(); i < count; ++i) {
        // Looked up by index each time, since a callback that adds observers can make the list
        // reallocate.
        Observer& observer = *_observers[i];
        if (!observer.removed && observer.name == name) {
            observer.callback(object);
        }
    }
}

void NotificationCenter::reset() {
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queue.clear();
    }
    // removeAllObservers erases from _byTarget, which would invalidate an iterator over it, so the
    // keys are copied first.
    std::vector<const Ref*> targets;
    for (const auto& entry : _byTarget) {
        targets.push_back(entry.first);
    }
    for (const Ref* target : targets) {
        removeAllObservers(const_cast<Ref*>(target));
    }
    _observers.settle();
}

void NotificationCenter::deliverQueued() {
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The lock is held for the swap only: other threads can post while callbacks run, and what
        // they post waits for the next call. Replayed names carry a null object.
        names.swap(_queue);
    }
    for (const std::string& name : names) {
        postNotification(name);
    }
}

}  // namespace engine

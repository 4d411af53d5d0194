/*
 * Keeps a list of observers and calls those whose name matches a posted one. While a post is
 * running, additions go to a second list and removals only set a flag, so the list being walked
 * never shifts; sweep applies both once the outermost post has returned. A post from another
 * thread leaves just its name in a queue, which deliverQueued later posts again on the main
 * thread. The mutex guards that queue alone, so observers must be added and removed on the main
 * thread.
 */
#include "engine/event/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return instance;
}

// A target and name pair is held once: a second registration is ignored and the first callback
// stays. An observer added during a post is not called by that post or by posts nested in it.
void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name) {
    if (hasObserver(target, name)) {
        return;
    }
    (_postDepth > 0 ? _added : _observers)
        .push_back(Observer{target, name, std::move(callback), false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto* list : {&_observers, &_added}) {
        for (Observer& observer : *list) {
            if (observer.target == target && observer.name == name) {
                observer.removed = true;
            }
        }
    }
    sweep();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int count = 0;
    for (auto* list : {&_observers, &_added}) {
        for (Observer& observer : *list) {
            // Observers already flagged during a running post are skipped, so they are not counted
            // twice.
            if (observer.target == target && !observer.removed) {
                observer.removed = true;
                ++count;
            }
        }
    }
    sweep();
    return count;
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    for (const auto* list : {&_observers, &_added}) {
        for (const Observer& observer : *list) {
            if (observer.target == target && observer.name == name && !observer.removed) {
                return true;
            }
        }
    }
    return false;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (std::this_thread::get_id() != _mainThread) {
        // Another thread has no business running game code; only the name crosses over.
        std::lock_guard<std::mutex> lock(_queueMutex);
        _queue.push_back(name);
        return;
    }
    ++_postDepth;
    size_t count = _observers.size();
    for (size_t i = 0; i < count; ++i) {
        if (!_observers[i].removed && _observers[i].name == name) {
            Callback keep = _observers[i].callback;
            keep(object);
        }
    }
    --_postDepth;
    // In a nested post the depth is still above zero here, so this returns at once and the outer
    // loop's indexes stay valid.
    sweep();
}

void NotificationCenter::deliverQueued() {
    std::vector<std::string> names;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // Swapping empties the queue under the lock, and the callbacks run after it is released.
        // Names queued meanwhile wait for the next call; a name queued twice is delivered twice.
        names.swap(_queue);
    }
    for (const std::string& name : names) {
        postNotification(name);
    }
}

void NotificationCenter::sweep() {
    if (_postDepth > 0) {
        return;
    }
    auto removed = [](const Observer& o) { return o.removed; };
    _observers.erase(std::remove_if(_observers.begin(), _observers.end(), removed),
                     _observers.end());
    // An observer both added and removed during the same post is dropped here without ever being
    // called.
    for (Observer& observer : _added) {
        if (!observer.removed) {
            _observers.push_back(std::move(observer));
        }
    }
    _added.clear();
}

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/SweptList.h"

namespace engine {

class Ref;

// Named notifications for loosely coupled parts of the game. Observers are called on the main
// thread only: a post from any other thread is queued and delivered at the start of the next
// frame, so callers on a host thread never touch game state directly. Observers are keys only
// (the registries' rule, see Node): a node's destructor removes its observers, any other
// observer removes its own before it goes.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // The thread that runs the game; set when the Director starts.
    void setMainThread(std::thread::id id) { _mainThread = id; }

    void addObserver(Ref* target, Callback callback, const std::string& name);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    bool hasObserver(const Ref* target, const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);
    // Delivers what other threads posted; the Director calls it once per frame.
    void deliverQueued();
    // Every observer gone and nothing queued, as at start-up.
    void reset();

private:
    NotificationCenter() = default;

    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed;
    };
    struct ObserverTraits {
        static bool isRemoved(const std::unique_ptr<Observer>& observer) {
            return observer->removed;
        }
        static void dispose(std::unique_ptr<Observer>& observer) { observer.reset(); }
    };

    Observer* find(const Ref* target, const std::string& name) const;
    void markRemoved(Observer& observer);

    SweptList<std::unique_ptr<Observer>, ObserverTraits> _observers;
    // The live observers of each target, so one target's leave without a search of them all.
    std::unordered_map<const Ref*, std::vector<Observer*>> _byTarget;
    std::thread::id _mainThread = std::this_thread::get_id();
    std::mutex _queueMutex;
    std::vector<std::string> _queue;
};

}  // namespace engine

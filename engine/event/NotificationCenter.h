#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Ref;

// Named notifications for loosely coupled parts of the game. Observers are called on the main
// thread only: a post from any other thread is queued and delivered at the start of the next
// frame, so callers on a host thread never touch game state directly.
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

private:
    NotificationCenter() = default;

    struct Observer {
        Ref* target;
        std::string name;
        Callback callback;
        bool removed;
    };

    void sweep();

    std::vector<Observer> _observers;
    std::vector<Observer> _added;
    int _postDepth = 0;
    std::thread::id _mainThread = std::this_thread::get_id();
    std::mutex _queueMutex;
    std::vector<std::string> _queue;
};

}  // namespace engine

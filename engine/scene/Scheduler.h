#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerCallback = std::function<void(float)>;

// Runs per-frame updates and keyed timers for any number of targets. Order is deterministic:
// updates by priority (lower first) and then by registration, timers by the order in which
// their target first scheduled one. Callbacks may schedule and unschedule anything, including
// themselves, while the scheduler runs.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    // A callback every `interval` seconds (0: every frame), first after `delay` when delay > 0,
    // and `repeat` more times after the first (kRepeatForever: until unscheduled). Scheduling
    // an existing key of the same target restarts it with the new timing.
    void schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void scheduleUpdate(SchedulerCallback callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

private:
    struct Timer;
    struct TimerTarget;
    struct UpdateEntry;

    TimerTarget* findTimerTarget(const void* target) const;
    UpdateEntry* findUpdate(const void* target);
    void runUpdates(float dt);
    void runTimers(float dt);
    void sweep();

    std::vector<std::unique_ptr<TimerTarget>> _timerTargets;
    std::unordered_map<const void*, TimerTarget*> _timerIndex;
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    uint64_t _nextSequence = 0;
    bool _running = false;
};

}  // namespace engine

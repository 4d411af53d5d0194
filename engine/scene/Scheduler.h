#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/SweptList.h"

namespace engine {

using SchedulerCallback = std::function<void(float)>;

// Runs per-frame updates and keyed timers for any number of targets. Order is deterministic:
// updates by priority (lower first) and then by registration, timers by the order in which
// their target first scheduled one. Callbacks may schedule and unschedule anything, including
// themselves, while the scheduler runs. Targets are keys only (the registries' rule, see Node):
// a node leaves through removeTarget when it is destroyed. Removing costs what is removed.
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
    // Forgets `target` entirely, as when it is destroyed: something made later at the same
    // address starts afresh.
    void removeTarget(const void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

private:
    struct Timer;
    struct TimerTarget;
    struct UpdateEntry;
    struct TimerTargetTraits {
        static bool isRemoved(const std::unique_ptr<TimerTarget>& entry);
        static void dispose(std::unique_ptr<TimerTarget>& entry);
    };
    struct UpdateTraits {
        static bool isRemoved(const std::unique_ptr<UpdateEntry>& entry);
        static void dispose(std::unique_ptr<UpdateEntry>& entry);
    };

    // False, logged, for timing no timer can keep.
    static bool isTimingValid(float interval, unsigned repeat, float delay);
    TimerTarget* findTimerTarget(const void* target) const;
    UpdateEntry* findUpdate(const void* target) const;
    void cancelTimer(TimerTarget& entry, Timer& timer);
    void cancelEverything(const void* target);
    // Drops the target's ended timers now, or after the running update.
    void compactSoon(TimerTarget& entry);
    void compact(TimerTarget& entry);
    void forgetTimerTarget(TimerTarget& entry);
    void cancelUpdate(UpdateEntry& entry);
    // A per-frame entry from those kept after their targets left, or a new one; indexed.
    std::unique_ptr<UpdateEntry> takeUpdateEntry(void* target);
    void keepForReuse(std::unique_ptr<UpdateEntry> entry);
    void sortUpdates();
    void runUpdates(float dt);
    void runTimers(float dt);

    SweptList<std::unique_ptr<TimerTarget>, TimerTargetTraits> _timerTargets;
    std::unordered_map<const void*, TimerTarget*> _timerIndex;
    std::vector<TimerTarget*> _dirty;
    std::vector<std::unique_ptr<Timer>> _ended;
    SweptList<std::unique_ptr<UpdateEntry>, UpdateTraits> _updates;
    std::unordered_map<const void*, UpdateEntry*> _updateIndex;
    // Objects that start and stop their updates again and again (a battle's bullets) then
    // make no entry and no index node each time.
    std::vector<std::unique_ptr<UpdateEntry>> _spareUpdates;
    std::vector<decltype(_updateIndex)::node_type> _spareIndexNodes;
    bool _updatesUnsorted = false;
    uint64_t _nextSequence = 0;
    bool _running = false;
};

}  // namespace engine

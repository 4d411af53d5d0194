/*
 * Calls registered functions every frame or at timed intervals, keyed by a target pointer that
 * serves only as an identity and is not followed here. A call to update() first runs the per-frame
 * entries in priority order, then the keyed timers of each target, passing over what is paused or
 * cancelled. The two lists own the entries, while the two indexes point into them and must let go
 * of an entry no later than it is marked as leaving. Callbacks may schedule, cancel or pause while
 * a frame runs, so cancelling only marks, and ended timers are destroyed after the frame, or at
 * once when none is running.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <climits>

#include "engine/base/Guard.h"
#include "engine/base/HeldCallback.h"

namespace engine {

namespace {

// Frame times are floats; sixty steps of 1/60 s must still count as one second.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// One keyed callback of a target. Time builds up in elapsed, in double precision, and whole
// intervals are taken out of it, so the remainder carries over to later frames.
struct Scheduler::Timer {
    std::string key;
    HeldCallback<void(float)> callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    double elapsed = 0.0;
    bool waitingForDelay = false;
    bool cancelled = false;

    void reset(SchedulerCallback cb, float newInterval, unsigned newRepeat, float newDelay) {
        callback.set(std::move(cb));
        interval = std::max(0.0f, newInterval);
        delay = std::max(0.0f, newDelay);
        repeat = newRepeat;
        timesFired = 0;
        elapsed = 0.0;
        waitingForDelay = delay > 0.0;
        cancelled = false;
    }

    // The repeat count leaves out the first firing: with repeat 2 the timer is spent when
    // timesFired reaches 3, and with 0 after a single call.
    bool finished() const { return repeat != kRepeatForever && timesFired > repeat; }

    // Fires the callback; returns false once the timer is spent or was cancelled by it.
    bool fire(float dt) {
        // Counted before the call, because a callback that reschedules this timer sets the count
        // back to zero. Counted afterwards, the old firing would be charged to the new schedule,
        // and one with repeat 0 would end before it had fired.
        ++timesFired;
        callback(dt);  // it may reschedule this very timer
        if (!cancelled && finished()) {
            cancelled = true;
        }
        return !cancelled;
    }

    // May fire several times in one frame to catch up. With delay 1.0, interval 0.5 and a frame of
    // 1.6 s, it fires once for the delay, leaving 0.6, then once for the interval, leaving 0.1 for
    // the next frame.
    void advance(float dt) {
        elapsed += dt;
        if (waitingForDelay) {
            if (elapsed + kTimeEpsilon < delay) {
                return;
            }
            waitingForDelay = false;
            elapsed -= delay;
            // The first firing reports the delay as its time step. With a zero interval the rest
            // of the frame is dropped, and firing goes on once per frame from the next one.
            if (!fire(static_cast<float>(delay)) || interval <= 0.0) {
                elapsed = 0.0;
                return;
            }
        }
        if (interval <= 0.0) {
            elapsed = 0.0;
            fire(dt);
            return;
        }
        // The tolerance can let a step fire a hair early; elapsed then dips just below zero, and
        // the next interval makes up for it, so no drift builds up.
        while (elapsed + kTimeEpsilon >= interval) {
            elapsed -= interval;
            if (!fire(static_cast<float>(interval))) {
                return;
            }
        }
    }
};

struct Scheduler::TimerTarget {
    const void* target = nullptr;
    bool paused = false;
    bool removed = false;
    // Waiting in _dirty for its ended timers to go.
    bool dirty = false;
    // Held by pointer so that a timer keeps its address while its own callback adds another key to
    // the same target and the vector reallocates.
    std::vector<std::unique_ptr<Timer>> timers;

    // Also finds cancelled timers that still await the sweep. Scheduling such a key again revives
    // the timer in place through reset(), and the sweep then keeps it.
    Timer* find(const std::string& key) const {
        for (const auto& timer : timers) {
            if (timer->key == key) {
                return timer.get();
            }
        }
        return nullptr;
    }
};

struct Scheduler::UpdateEntry {
    Scheduler* owner = nullptr;
    const void* target = nullptr;
    HeldCallback<void(float)> callback;
    int priority = 0;
    uint64_t sequence = 0;
    bool paused = false;
    bool cancelled = false;
};

bool Scheduler::TimerTargetTraits::isRemoved(const std::unique_ptr<TimerTarget>& entry) {
    return entry->removed;
}

void Scheduler::TimerTargetTraits::dispose(std::unique_ptr<TimerTarget>& entry) {
    entry.reset();
}

bool Scheduler::UpdateTraits::isRemoved(const std::unique_ptr<UpdateEntry>& entry) {
    return entry->cancelled;
}

// Update entries go back to their scheduler's pool instead of being freed. The owner is copied out
// first because the entry is given away in the call.
void Scheduler::UpdateTraits::dispose(std::unique_ptr<UpdateEntry>& entry) {
    Scheduler* owner = entry->owner;
    owner->keepForReuse(std::move(entry));
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TimerTarget* Scheduler::findTimerTarget(const void* target) const {
    auto it = _timerIndex.find(target);
    return it == _timerIndex.end() ? nullptr : it->second;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    auto it = _updateIndex.find(target);
    return it == _updateIndex.end() ? nullptr : it->second;
}

bool Scheduler::isTimingValid(float interval, unsigned repeat, float delay) {
    const char* where = "Scheduler::schedule";
    // The sign test alone would let a NaN through, since no comparison with it holds.
    if (!isFiniteNumber(interval) || interval < 0.0f) {
        return refuse(where, "interval %g is no number of seconds; give 0 for every frame",
                      static_cast<double>(interval));
    }
    if (!isFiniteNumber(delay) || delay < 0.0f) {
        return refuse(where, "delay %g is no number of seconds; give 0 for none",
                      static_cast<double>(delay));
    }
    // A negative int turns into a huge unsigned value: with 32 bits, -5 arrives as 4294967291,
    // which is above INT_MAX.
    if (repeat > static_cast<unsigned>(INT_MAX) && repeat != kRepeatForever) {
        return refuse(where,
                      "repeat count %u looks like a negative number; give the repeats "
                      "after the first, or kRepeatForever",
                      repeat);
    }
    return true;
}

// Scheduling a key the target already has restarts that timer with the new settings. The paused
// argument counts only when the target gets a new entry; an existing entry keeps its own state.
void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (!callback) {
        refuse("Scheduler::schedule", "no callback given for \"%s\"", key.c_str());
        return;
    }
    if (!isTimingValid(interval, repeat, delay)) {
        return;
    }
    TimerTarget* entry = findTimerTarget(target);
    if (entry == nullptr) {
        auto made = std::make_unique<TimerTarget>();
        entry = made.get();
        entry->target = target;
        entry->paused = paused;
        _timerIndex[target] = entry;
        _timerTargets.add(std::move(made));
    }
    Timer* timer = entry->find(key);
    if (timer == nullptr) {
        entry->timers.push_back(std::make_unique<Timer>());
        timer = entry->timers.back().get();
        timer->key = key;
    }
    timer->reset(std::move(callback), interval, repeat, delay);
}

void Scheduler::cancelTimer(TimerTarget& entry, Timer& timer) {
    timer.cancelled = true;
    compactSoon(entry);
}

// During a frame the entry is queued instead, because runTimers() walks its timers by index and
// one of them may be executing. The dirty flag keeps an entry from being queued twice.
void Scheduler::compactSoon(TimerTarget& entry) {
    if (!_running) {
        compact(entry);
    } else if (!entry.dirty) {
        entry.dirty = true;
        _dirty.push_back(&entry);
    }
}

// Closes the gaps in order: of A, B (cancelled) and C, B moves to _ended, C takes the second slot
// and the list shrinks to two. A target left without timers is forgotten, and its pause state with
// it.
void Scheduler::compact(TimerTarget& entry) {
    entry.dirty = false;
    auto& timers = entry.timers;
    size_t kept = 0;
    for (size_t i = 0; i < timers.size(); ++i) {
        if (timers[i]->cancelled) {
            _ended.push_back(std::move(timers[i]));
        } else {
            timers[kept++] = std::move(timers[i]);
        }
    }
    timers.resize(kept);
    if (timers.empty() && !entry.removed) {
        forgetTimerTarget(entry);  // may sweep the entry away: nothing touches it after
    }
    // Destroyed once the books are straight: a callback's captures may end in a destructor
    // that comes back here, and then fills the member buffer while this round empties its own.
    std::vector<std::unique_ptr<Timer>> ended;
    ended.swap(_ended);
    ended.clear();
    // The emptied buffer is handed back so its capacity serves the next round, unless _ended has
    // been filled in the meantime.
    if (_ended.empty()) {
        _ended.swap(ended);
    }
}

void Scheduler::forgetTimerTarget(TimerTarget& entry) {
    entry.removed = true;
    auto indexed = _timerIndex.find(entry.target);
    // After removeTarget() the same address may already be indexed to a newer entry, which must
    // stay.
    if (indexed != _timerIndex.end() && indexed->second == &entry) {
        _timerIndex.erase(indexed);
    }
    _timerTargets.noteRemoved();  // may sweep the entry away: nothing touches it after
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        if (Timer* timer = entry->find(key)) {
            cancelTimer(*entry, *timer);
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TimerTarget* entry = findTimerTarget(target);
    Timer* timer = entry ? entry->find(key) : nullptr;
    return timer != nullptr && !timer->cancelled;
}

void Scheduler::scheduleUpdate(SchedulerCallback callback, void* target, int priority,
                               bool paused) {
    // A target has at most one update entry. A second call swaps the callback and leaves priority,
    // order and pause state as they were.
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->callback.set(std::move(callback));
        return;
    }
    std::unique_ptr<UpdateEntry> entry = takeUpdateEntry(target);
    entry->callback.set(std::move(callback));
    entry->priority = priority;
    entry->sequence = _nextSequence++;
    // A target whose timers are paused gets its update entry paused too, whatever the caller
    // passed.
    entry->paused = paused || isTargetPaused(target);
    _updates.add(std::move(entry));
    _updatesUnsorted = true;
}

// Builds the entry and its index record from spares where there are any, which saves allocations
// when targets come and go. The target must not be indexed yet, and the caller still has to set
// callback, priority, sequence and pause state, since a reused entry holds old values.
std::unique_ptr<Scheduler::UpdateEntry> Scheduler::takeUpdateEntry(void* target) {
    std::unique_ptr<UpdateEntry> entry;
    if (_spareUpdates.empty()) {
        entry = std::make_unique<UpdateEntry>();
        entry->owner = this;
    } else {
        entry = std::move(_spareUpdates.back());
        _spareUpdates.pop_back();
        entry->cancelled = false;
    }
    entry->target = target;
    if (_spareIndexNodes.empty()) {
        _updateIndex.emplace(target, entry.get());
    } else {
        auto node = std::move(_spareIndexNodes.back());
        _spareIndexNodes.pop_back();
        node.key() = target;
        node.mapped() = entry.get();
        _updateIndex.insert(std::move(node));
    }
    return entry;
}

void Scheduler::keepForReuse(std::unique_ptr<UpdateEntry> entry) {
    // Its callback's captures go now, as they went with the entry before; their release may
    // come back here.
    entry->callback.set(nullptr);
    // Pooled only once its callback is empty, so that an update scheduled while the captures are
    // released cannot pick up this same entry.
    _spareUpdates.push_back(std::move(entry));
}

// The index lets go at once, so the target can schedule a new update in the same frame while the
// old entry waits to be swept. The entry must not be touched after noteRemoved().
void Scheduler::cancelUpdate(UpdateEntry& entry) {
    entry.cancelled = true;
    if (auto node = _updateIndex.extract(entry.target)) {
        _spareIndexNodes.push_back(std::move(node));
    }
    _updates.noteRemoved();
}

void Scheduler::unscheduleUpdate(void* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        cancelUpdate(*entry);
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    cancelEverything(target);
}

void Scheduler::cancelEverything(const void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        for (auto& timer : entry->timers) {
            timer->cancelled = true;
        }
        compactSoon(*entry);
    }
    if (UpdateEntry* entry = findUpdate(target)) {
        cancelUpdate(*entry);
    }
}

// Unlike cancelEverything(), this drops the timer index record immediately, even in mid-frame, so
// a new object at the same address inherits neither the old timers nor their pause state.
void Scheduler::removeTarget(const void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        // Whatever is made later at this address starts afresh.
        _timerIndex.erase(target);
        for (auto& timer : entry->timers) {
            timer->cancelled = true;
        }
        compactSoon(*entry);
    }
    if (UpdateEntry* entry = findUpdate(target)) {
        cancelUpdate(*entry);
    }
}

void Scheduler::unscheduleAll() {
    // The keys are copied because cancelling edits both indexes. A target with timers and an
    // update is listed twice, and the second pass does no harm.
    std::vector<const void*> targets;
    for (const auto& entry : _timerIndex) {
        targets.push_back(entry.first);
    }
    for (const auto& entry : _updateIndex) {
        targets.push_back(entry.first);
    }
    for (const void* target : targets) {
        cancelEverything(target);
    }
    _timerTargets.settle();
    _updates.settle();
}

// Only sets flags on entries that exist; a target with nothing registered leaves no trace of the
// pause. Paused timers gather no time, so they resume where they stopped.
void Scheduler::pauseTarget(void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        entry->paused = true;
    }
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->paused = true;
    }
}

void Scheduler::resumeTarget(void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        entry->paused = false;
    }
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->paused = false;
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    TimerTarget* entry = findTimerTarget(target);
    return entry != nullptr && entry->paused;
}

void Scheduler::update(float dt) {
    sortUpdates();
    // Timer targets stay put for the whole frame, so those waiting in _dirty are still there.
    decltype(_timerTargets)::Walk walk(_timerTargets);
    _running = true;
    runUpdates(dt);
    runTimers(dt);
    // Cleared before the sweep, so that a cancellation made by a dying callback's captures is
    // compacted directly and does not lengthen _dirty during the loop.
    _running = false;
    for (size_t i = 0; i < _dirty.size(); ++i) {
        compact(*_dirty[i]);
    }
    _dirty.clear();
}

void Scheduler::sortUpdates() {
    if (!_updatesUnsorted) {
        return;
    }
    _updates.settle();
    _updates.sort([](const auto& l, const auto& r) {
        // Lower priorities run first, and equal ones in the order they were scheduled.
        return l->priority != r->priority ? l->priority < r->priority : l->sequence < r->sequence;
    });
    _updatesUnsorted = false;
}

void Scheduler::runUpdates(float dt) {
    // Entries added by a callback start with the next frame.
    decltype(_updates)::Walk walk(_updates);
    for (size_t i = 0, count = _updates.size(); i < count; ++i) {
        UpdateEntry* entry = _updates[i].get();
        // Checked when the entry's turn comes, so one that an earlier callback cancelled or paused
        // is skipped in this same frame.
        if (!entry->paused && !entry->cancelled) {
            entry->callback(dt);
        }
    }
}

void Scheduler::runTimers(float dt) {
    for (size_t t = 0, targetCount = _timerTargets.size(); t < targetCount; ++t) {
        TimerTarget* entry = _timerTargets[t].get();
        // Both counts are taken beforehand, so targets and timers added by a callback wait for the
        // next frame. The indexes stay valid because compaction is put off while _running is set.
        size_t timerCount = entry->timers.size();
        for (size_t i = 0; i < timerCount && !entry->removed; ++i) {
            // Re-read on every pass: a callback may pause the target or cancel its timers.
            Timer* timer = entry->timers[i].get();
            if (!entry->paused && !timer->cancelled) {
                timer->advance(dt);
                // A timer that has used up its repeats marks itself without queuing its target, so
                // that is done here.
                if (timer->cancelled) {
                    compactSoon(*entry);
                }
            }
        }
    }
}

}  // namespace engine

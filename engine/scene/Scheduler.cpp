/*
 * Drives per-frame callbacks and keyed timers from one update(dt) call: update callbacks run
 * first, then timers, then sweep() drops what has ended. During that pass nothing is erased.
 * Unscheduling only sets a cancelled flag and new update callbacks wait in _pendingUpdates, so the
 * loops can index their vectors while callbacks change the schedule. Outside a pass,
 * scheduleUpdate and the unschedule calls sweep at once. Timers are grouped by target in
 * _timerTargets, and _timerIndex points at the same heap entries, so the two must change together.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {

// Frame times are floats; sixty steps of 1/60 s must still count as one second.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// One keyed timer. It lives on the heap, so advance() can go on using it when a callback makes the
// owning vector grow.
struct Scheduler::Timer {
    std::string key;
    SchedulerCallback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    double elapsed = 0.0;
    bool waitingForDelay = false;
    bool cancelled = false;

    // Also revives a timer cancelled earlier in the same pass, which sweep() has not erased yet.
    // Negative times become 0: every frame for the interval, no wait for the delay.
    void reset(SchedulerCallback cb, float newInterval, unsigned newRepeat, float newDelay) {
        callback = std::move(cb);
        interval = std::max(0.0f, newInterval);
        delay = std::max(0.0f, newDelay);
        repeat = newRepeat;
        timesFired = 0;
        elapsed = 0.0;
        waitingForDelay = delay > 0.0;
        cancelled = false;
    }

    // The first firing is counted too: with repeat 2 the timer ends after its third call, when 3 >
    // 2.
    bool finished() const { return repeat != kRepeatForever && timesFired > repeat; }

    // Fires the callback; returns false once the timer is spent or was cancelled by it.
    bool fire(float dt) {
        // Counted before the call, so a callback that restarts this timer leaves the count at the
        // 0 set by reset() and the check below does not end the new run.
        ++timesFired;
        SchedulerCallback keep = callback;  // the callback may reschedule this very timer
        keep(dt);
        if (!cancelled && finished()) {
            cancelled = true;
        }
        return !cancelled;
    }

    // Callbacks receive the nominal delay or interval; only repeats with interval 0 receive the
    // frame time. With delay 1 and interval 0.5, an elapsed time of 1.6 fires once with 1.0 and
    // once with 0.5, and keeps 0.1 for later frames.
    void advance(float dt) {
        elapsed += dt;
        if (waitingForDelay) {
            if (elapsed + kTimeEpsilon < delay) {
                return;
            }
            waitingForDelay = false;
            // Time beyond the delay counts towards the first interval.
            elapsed -= delay;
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
        // A long frame catches up with several calls. A firing let through by the epsilon leaves
        // elapsed slightly below zero, so the difference is carried over instead of adding up.
        while (elapsed + kTimeEpsilon >= interval) {
            elapsed -= interval;
            if (!fire(static_cast<float>(interval))) {
                return;
            }
        }
    }
};

// The timers of one target, which share a single pause flag.
struct Scheduler::TimerTarget {
    const void* target = nullptr;
    bool paused = false;
    std::vector<std::unique_ptr<Timer>> timers;

    // Returns cancelled timers as well, so schedule() reuses the slot and a key stays unique
    // within its target.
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
    const void* target = nullptr;
    SchedulerCallback callback;
    int priority = 0;
    uint64_t sequence = 0;
    bool paused = false;
    bool cancelled = false;
};

// Defined here because destroying the unique_ptr members needs the complete nested types, which
// the header only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TimerTarget* Scheduler::findTimerTarget(const void* target) const {
    auto it = _timerIndex.find(target);
    return it == _timerIndex.end() ? nullptr : it->second;
}

// Skips cancelled entries: a target that unschedules and reschedules within one pass gets a fresh
// entry while the old one waits for sweep(). A target has at most one live entry.
Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) {
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (auto& entry : *list) {
            if (entry->target == target && !entry->cancelled) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

// The paused argument counts only for a new entry or one whose timers are all cancelled; a target
// with a live timer keeps its current pause state.
void Scheduler::schedule(SchedulerCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    TimerTarget* entry = findTimerTarget(target);
    if (entry == nullptr) {
        _timerTargets.push_back(std::make_unique<TimerTarget>());
        entry = _timerTargets.back().get();
        entry->target = target;
        entry->paused = paused;
        _timerIndex[target] = entry;
    } else if (std::all_of(entry->timers.begin(), entry->timers.end(),
                           [](const auto& timer) { return timer->cancelled; })) {
        // An entry whose timers all ended this frame may belong to an object that is gone and
        // whose address was just reused: it takes the newcomer's state.
        entry->paused = paused;
    }
    Timer* timer = entry->find(key);
    if (timer == nullptr) {
        entry->timers.push_back(std::make_unique<Timer>());
        timer = entry->timers.back().get();
        timer->key = key;
    }
    timer->reset(std::move(callback), interval, repeat, delay);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        if (Timer* timer = entry->find(key)) {
            timer->cancelled = true;
        }
    }
    if (!_running) {
        sweep();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TimerTarget* entry = findTimerTarget(target);
    Timer* timer = entry ? entry->find(key) : nullptr;
    // A timer cancelled during the current pass is still in the vector, so finding it is not
    // enough.
    return timer != nullptr && !timer->cancelled;
}

// For a target that is already registered only the callback changes; its priority, sequence and
// pause state stay as they are.
void Scheduler::scheduleUpdate(SchedulerCallback callback, void* target, int priority,
                               bool paused) {
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->callback = std::move(callback);
        return;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->priority = priority;
    entry->sequence = _nextSequence++;
    // A target whose timers are paused gets its update callback paused too.
    entry->paused = paused || isTargetPaused(target);
    _pendingUpdates.push_back(std::move(entry));
    // Between frames the entry moves to its sorted place in _updates at once; during a pass it
    // waits for the sweep that ends update().
    if (!_running) {
        sweep();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->cancelled = true;
    }
    if (!_running) {
        sweep();
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    if (TimerTarget* entry = findTimerTarget(target)) {
        for (auto& timer : entry->timers) {
            timer->cancelled = true;
        }
    }
    // Comes last because, between frames, it also sweeps and so erases the timers cancelled above.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : _timerTargets) {
        for (auto& timer : entry->timers) {
            timer->cancelled = true;
        }
    }
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (auto& entry : *list) {
            entry->cancelled = true;
        }
    }
    if (!_running) {
        sweep();
    }
}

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

// Timers that an update callback schedules already advance in this frame, since runTimers() counts
// the targets after runUpdates() is done.
void Scheduler::update(float dt) {
    _running = true;
    runUpdates(dt);
    runTimers(dt);
    _running = false;
    sweep();
}

void Scheduler::runUpdates(float dt) {
    // Entries added by a callback start with the next frame.
    size_t count = _updates.size();
    for (size_t i = 0; i < count; ++i) {
        UpdateEntry* entry = _updates[i].get();
        if (!entry->paused && !entry->cancelled) {
            // The copy keeps the function alive if it calls scheduleUpdate for its own target,
            // which overwrites entry->callback.
            SchedulerCallback keep = entry->callback;
            keep(dt);
        }
    }
}

// The counts are taken before each loop, so targets added by a timer callback wait for the next
// frame, as do timers added to the target being processed. Paused timers gather no elapsed time.
void Scheduler::runTimers(float dt) {
    size_t targetCount = _timerTargets.size();
    for (size_t t = 0; t < targetCount; ++t) {
        TimerTarget* entry = _timerTargets[t].get();
        size_t timerCount = entry->timers.size();
        for (size_t i = 0; i < timerCount; ++i) {
            // Re-read on every pass: a callback may pause the target or cancel its timers.
            Timer* timer = entry->timers[i].get();
            if (!entry->paused && !timer->cancelled) {
                timer->advance(dt);
            }
        }
    }
}

// Frees timers and entries that the loops may still be using, so callers must check _running
// first.
void Scheduler::sweep() {
    for (auto& entry : _timerTargets) {
        auto& timers = entry->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const auto& timer) { return timer->cancelled; }),
                     timers.end());
    }
    auto emptyTarget = [this](const std::unique_ptr<TimerTarget>& entry) {
        if (!entry->timers.empty()) {
            return false;
        }
        // Without this, findTimerTarget() would return a freed entry.
        _timerIndex.erase(entry->target);
        return true;
    };
    _timerTargets.erase(std::remove_if(_timerTargets.begin(), _timerTargets.end(), emptyTarget),
                        _timerTargets.end());

    auto cancelled = [](const std::unique_ptr<UpdateEntry>& e) { return e->cancelled; };
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), cancelled), _updates.end());
    // Erasing keeps the order, so a sort is needed only when entries join.
    if (_pendingUpdates.empty()) {
        return;
    }
    for (auto& entry : _pendingUpdates) {
        if (!entry->cancelled) {
            _updates.push_back(std::move(entry));
        }
    }
    _pendingUpdates.clear();
    // A newcomer of priority 0 joining entries of priority 0 and 5 lands between them, as its
    // sequence is higher than that of the first.
    std::stable_sort(_updates.begin(), _updates.end(), [](const auto& l, const auto& r) {
        return l->priority != r->priority ? l->priority < r->priority : l->sequence < r->sequence;
    });
}

}  // namespace engine

#pragma once

#include <functional>

#include "engine/base/Retained.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

// A wait run on a node that then calls back, kept to be run again: a tank's reload and its
// pause after a hit start many times a battle, and each start would otherwise make a new
// sequence of a delay and a call. A run steps exactly as a newly made one would.
class ReusedWait {
public:
    explicit ReusedWait(std::function<void()> done);
    ~ReusedWait();
    ReusedWait(const ReusedWait&) = delete;
    ReusedWait& operator=(const ReusedWait&) = delete;

    // Waits `seconds` on `node`, then calls back. While an earlier run has not ended, or for
    // another length, a new wait is made: runs never share steps.
    void run(engine::Node* node, float seconds);

private:
    std::function<void()> _done;
    engine::Retained<engine::Action> _wait;
    float _seconds = 0.0f;
};

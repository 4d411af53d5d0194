#pragma once

#include "engine/base/Retained.h"

namespace engine {
class Action;
class Node;
}  // namespace engine

// A tip shown again and again on one node (the kill banner): as ActionUtil::runActionTip
// without removal, by actions made once and run again each time.
class ReusedTip {
public:
    // Pops the node up, then hides it after `seconds`; stops whatever the node was running.
    void show(engine::Node* node, float seconds);

private:
    engine::Retained<engine::Action> _popUp;
    engine::Retained<engine::Action> _end;
    float _seconds = 0.0f;
};

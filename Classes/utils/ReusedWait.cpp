/*
 * Runs a delay and then a callback on a node, keeping the sequence and building another only when
 * none exists, the kept one still has a target, or the length differs from the last.
 */
#include "utils/ReusedWait.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"

ReusedWait::ReusedWait(std::function<void()> done) : _done(std::move(done)) {}

ReusedWait::~ReusedWait() = default;

void ReusedWait::run(engine::Node* node, float seconds) {
    if (!_wait || _wait->getTarget() != nullptr || _seconds != seconds) {
        _wait.reset(engine::Sequence::create(engine::DelayTime::create(seconds),
                                             engine::CallFunc::create(_done)));
        _seconds = seconds;
    }
    node->runAction(_wait.get());
}

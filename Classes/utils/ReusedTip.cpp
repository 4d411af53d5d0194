#include "utils/ReusedTip.h"

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"
#include "utils/ActionUtil.h"

void ReusedTip::show(engine::Node* node, float seconds) {
    if (node == nullptr) {
        return;
    }
    // Stopped here before they run again; a kept one is made anew only while it still runs
    // on another node, or for another length.
    ActionUtil::readyForTip(node);
    if (!_popUp || _popUp->getTarget() != nullptr) {
        _popUp.reset(ActionUtil::actionTipPopUp());
    }
    if (!_end || _end->getTarget() != nullptr || _seconds != seconds) {
        _end.reset(ActionUtil::actionTipEnd(seconds, false));
        _seconds = seconds;
    }
    node->runAction(_popUp.get());
    node->runAction(_end.get());
}

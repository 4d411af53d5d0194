#pragma once

#include "ai/BevNodePrioritySelector.h"

namespace MBev {

// Like the priority selector, except that the child chosen last keeps running for as long as it
// may, before any other child is asked.
class BevNodeNonePrioritySelector : public BevNodePrioritySelector {
protected:
    bool _DoEvaluate(const AnyData& input) override;
};

}  // namespace MBev

#pragma once

#include "ai/AnyData.h"

namespace MBev {

// Decides from the input whether the node it guards may run at all.
class BevNodePrecondition {
public:
    virtual bool ExternalCondition(const AnyData& input) const = 0;
    virtual ~BevNodePrecondition() = default;
};

}  // namespace MBev

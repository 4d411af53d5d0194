// Built into every suite: each test starts from the engine's start-up state, whatever the one
// before it changed, because the one reset routine runs after every test once its fixture is
// gone.
#include <gtest/gtest.h>

#include "engine/platform/EngineReset.h"

namespace {

class ResetAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { engine::resetEngine(); }
};

[[maybe_unused]] const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAfterEachTest);
    return true;
}();

}  // namespace

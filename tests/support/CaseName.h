#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Names each test of a parameterised suite after its case's `name`. (A case type also gets a
// PrintTo that prints the name, so the test list does not show the case as raw bytes.)
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

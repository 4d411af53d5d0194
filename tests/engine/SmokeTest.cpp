/*
 * Checks that asking for the director yields a non-null pointer.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"

TEST(Smoke, DirectorExists) { EXPECT_NE(engine::Director::getInstance(), nullptr); }

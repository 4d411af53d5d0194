/*
 * Holds the search goal's coordinates and a reset step that zeroes both.
 */
#include "world/AStarOrder.h"

#include "engine/platform/EngineReset.h"

int g_goalX = 0;
int g_goalY = 0;

namespace {

const engine::ResetStep kForgetTheGoal([] {
    g_goalX = 0;
    g_goalY = 0;
});

}  // namespace

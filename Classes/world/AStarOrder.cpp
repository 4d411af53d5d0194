/*
 * Defines the goal cell, which PathGrid::findPath sets before it searches.
 */
#include "world/AStarOrder.h"

int g_goalX = 0;
int g_goalY = 0;

#pragma once

#include <cmath>

#include "world/Cell.h"

// The goal cell of the running search, read by the heuristic. Only one search runs at a time.
extern int g_goalX;
extern int g_goalY;

// A cell waiting in the search's heap with its f value, worked out when the cell's distance was
// last set. The heap compares these stored numbers: recomputing f (and its square root) in every
// comparison would give the same order at several times the cost.
struct OpenCell {
    float f;
    Cell* cell;
};

// The heap ordering of the route search: the cell with the smallest f = distance + straight-line
// distance to the goal comes to the front.
class AStarOrder {
public:
    // Differences in float, squares and root in double, rounded back to float: the rounding is
    // part of the ordering, since it decides ties between routes.
    static float f(const Cell& cell) {
        const float dx = static_cast<float>(g_goalX - cell.getX());
        const float dy = static_cast<float>(g_goalY - cell.getY());
        const double squares = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
        return cell.getDistance() + static_cast<float>(std::sqrt(squares));
    }

    bool operator()(const OpenCell& a, const OpenCell& b) const { return !(a.f <= b.f); }
};

#pragma once

#include <cmath>
#include <cstdint>

// The goal cell of the running search, read by the heuristic. Only one search runs at a time.
extern int g_goalX;
extern int g_goalY;

// A cell waiting in the search's heap: its coordinates and its f value, worked out when the
// cell's distance was last set. The heap compares these stored numbers: recomputing f (and its
// square root) in every comparison would give the same order at several times the cost. Eight
// bytes, so that moving one up or down the heap is a single load and store.
struct OpenCell {
    float f;
    uint16_t x;
    uint16_t y;
};

// The heap ordering of the route search: the cell with the smallest f = distance + straight-line
// distance to the goal comes to the front.
class AStarOrder {
public:
    // Differences in float, squares and root in double, rounded back to float: the rounding is
    // part of the ordering, since it decides ties between routes.
    static float straightLine(int dx, int dy) {
        const float fx = static_cast<float>(dx);
        const float fy = static_cast<float>(dy);
        const double squares = static_cast<double>(fx) * fx + static_cast<double>(fy) * fy;
        return static_cast<float>(std::sqrt(squares));
    }

    static float f(float distance, int x, int y) {
        return distance + straightLine(g_goalX - x, g_goalY - y);
    }

    bool operator()(const OpenCell& a, const OpenCell& b) const { return !(a.f <= b.f); }
};

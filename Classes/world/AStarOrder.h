#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// The goal cell of the running search, read by the heuristic. Only one search runs at a time.
extern int g_goalX;
extern int g_goalY;

// A cell waiting in the search's heap: its coordinates and its f value, worked out when the
// cell's distance was last set and kept as the key AStarOrder compares. The heap compares these
// stored numbers: recomputing f (and its square root) in every comparison would give the same
// order at several times the cost. Eight bytes, so that moving one up or down the heap is a
// single load and store.
struct OpenCell {
    int32_t key;
    uint16_t x;
    uint16_t y;
};

// The heap ordering of the route search: the cell with the smallest f = distance + straight-line
// distance to the goal comes to the front. A cell orders after another when not f(a) ≤ f(b),
// compared through the keys of their f values (for NaN values, see UnorderedOrder).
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

    // The float's bits turned into an integer that compares as the floats do, NaN aside: the
    // heap's comparisons sit on a chain of dependent loads, and in integer registers each link
    // is about half as long. Both zeros become one key.
    static int32_t keyOf(float f) {
        const float zeroAsPositive = f + 0.0f;
        int32_t bits = 0;
        std::memcpy(&bits, &zeroAsPositive, sizeof bits);
        // Negative floats order backwards by their bits: flipping all but the sign fixes that.
        return bits ^ ((bits >> 31) & std::numeric_limits<int32_t>::max());
    }

    bool operator()(const OpenCell& a, const OpenCell& b) const { return a.key > b.key; }
};

// What the A* ordering answers among cells whose f is NaN: none is ≤ another, so a cell orders
// after every other. Only a start cell whose distance was set to NaN by hand leads there, and
// then every cell the search reaches has a NaN f; otherwise none has.
struct UnorderedOrder {
    bool operator()(const OpenCell& /*a*/, const OpenCell& /*b*/) const { return true; }
};

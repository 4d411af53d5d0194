#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace text {

using MeasureLine = std::function<float(const std::string& line)>;

// The lines a text shows as: broken at each "\n" and, when `maxWidth` is above zero, between
// words so that no line is wider than `maxWidth`. A word wider than that on its own is broken
// between characters. Blanks stay as typed except where a line breaks. Into `lines`, whose
// room is kept, so that a short text changed again and again (a clock) allocates nothing.
void breakLines(const std::string& text, float maxWidth, const MeasureLine& measure,
                std::vector<std::string>& lines);

}  // namespace text
}  // namespace engine

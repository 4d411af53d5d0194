#pragma once

#include <string>
#include <vector>

namespace gen {

// Encodes mono samples in [-1, 1] at the synth's rate as a constant-bit-rate MP3 file (no tags).
bool writeMp3(const std::string& path, const std::vector<float>& samples, int kbps);

}  // namespace gen

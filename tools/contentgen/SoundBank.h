#pragma once

#include <string>

namespace gen {

// Synthesises every sound of the game and writes them as MP3 files into "<root>/sounds".
bool writeSounds(const std::string& root);

}  // namespace gen

#pragma once

#include <ostream>
#include <string>

// `korvane sim --replay FILE`: a recorded battle played again headless, in the game's own
// battle or level scene, and the digest of the state it ends in printed beside the recorded
// one. A file that is not a whole replay of this format, or was recorded on other content, is
// refused with a message and nothing is played.
class ReplaySimulation {
public:
    // The exit status: 0 when the replay ends in the recorded state, 1 when it does not or
    // cannot be played.
    static int run(const std::string& path, std::ostream& out, std::ostream& err);
};

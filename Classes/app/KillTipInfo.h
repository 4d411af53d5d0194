#pragma once

#include <string>

// One kill announcement for the HUD's banner.
struct KillTipInfo {
    std::string killerName;
    std::string victimName;
    // The killer's streak including this kill; 0 announces the battle's first kill.
    int combo = 0;
};

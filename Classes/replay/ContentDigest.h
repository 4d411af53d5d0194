#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fingerprint of the content a battle plays on: the tables, the maps, the sheets (tank and
// bullet sizes come from their frames) and the name list (drawing names takes random
// numbers). A replay recorded on other content would play another battle.
class ContentDigest {
public:
    // The resource names it covers.
    static const std::vector<std::string>& files();
    // Over the files as the resource roots hold them now; a missing file counts as missing.
    static uint64_t compute();
    // Why the replay `name`, recorded on content of the digest `recorded`, cannot be played on
    // the content in use; empty when it can.
    static std::string refusal(uint64_t recorded, const std::string& name);
};

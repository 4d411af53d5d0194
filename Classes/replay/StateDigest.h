#pragma once

#include <cstdint>
#include <string>

class BattleLayer;

// A fingerprint of a battle's state, so that two runs can be compared at a glance: the
// participants' records in ranking order, every tank, bullet and pickup, and the random
// generator. Participant ids are left out, since they keep counting across the battles of a
// run.
class StateDigest {
public:
    static uint64_t of(const BattleLayer& layer, long frames);
    // Sixteen hexadecimal digits.
    static std::string toHex(uint64_t digest);

    // FNV-1a over the bytes added.
    void add(const void* bytes, size_t size);
    void add(int value) { add(&value, sizeof value); }
    void add(float value) { add(&value, sizeof value); }
    void add(const std::string& text);
    uint64_t value() const { return _hash; }

private:
    uint64_t _hash = 14695981039346656037ull;
};

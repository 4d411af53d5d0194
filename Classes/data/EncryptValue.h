#pragma once

// An integer kept XOR-masked in memory, with a fresh mask on every write, so that the coin and
// ammunition counts cannot simply be searched for and patched in a running game.
class EncryptValue {
public:
    int getValue() const { return _maskedValue ^ _mask; }
    void setValue(int value);
    // Adds `delta` (saturating at the int range) and draws a new mask.
    void offset(int delta);
    int getMask() const { return _mask; }

private:
    int _maskedValue = 0;
    int _mask = 0;
};

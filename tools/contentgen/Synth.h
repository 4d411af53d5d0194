#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gen {

constexpr int kSampleRate = 44100;

// A mono buffer of samples in [-1, 1] with the few voices our sounds are built from. Every
// voice adds into the buffer from a start time; nothing here is random except through seeds.
class Synth {
public:
    explicit Synth(double seconds) : _samples(static_cast<size_t>(seconds * kSampleRate), 0.0f) {}

    enum class Wave { Sine, Square, Saw, Triangle };
    // A tone gliding from f0 to f1 over its length, with attack and exponential decay.
    void tone(double start, double length, double f0, double f1, double gain, Wave wave,
              double attack = 0.005, double decay = 4.0);
    // A noise burst through a low-pass filter whose cut-off glides from c0 to c1 (Hz).
    void noise(double start, double length, double c0, double c1, double gain, double decay,
               uint32_t seed);
    // A struck metal: inharmonic partials with their own decays.
    void clang(double start, double length, double base, double gain);

    // Scales the whole buffer so that its loudest sample reaches peak.
    void normalise(double peak);
    const std::vector<float>& samples() const { return _samples; }

private:
    std::vector<float> _samples;
};

}  // namespace gen

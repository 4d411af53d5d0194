/*
 * Builds sounds by adding voices into one buffer of samples. tone() and noise() compute their
 * samples one by one, shape them with envelope() and stop at the end of the buffer, while clang()
 * is a stack of tones. Since voices add up and can exceed full scale, normalise() belongs after
 * the last one.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace gen {

namespace {

// Only the fraction of the phase counts. The square stays at 0.7, which carries about the power of
// a full sine.
double waveAt(Synth::Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Synth::Wave::Square:
            return p < 0.5 ? 0.7 : -0.7;
        case Synth::Wave::Saw:
            return 2 * p - 1;
        case Synth::Wave::Triangle:
            return 4 * std::fabs(p - 0.5) - 1;
    }
    return 0;
}

// Rises linearly during the attack, then decays: with decay 4, the level 0.25 s after the attack
// is exp(-1), about 0.37.
double envelope(double t, double length, double attack, double decay) {
    if (t < attack)
        return t / attack;
    double release = std::min(1.0, (length - t) / 0.01);  // no click at the end
    return std::exp(-decay * (t - attack)) * std::max(0.0, release);
}

}  // namespace

void Synth::tone(double start, double length, double f0, double f1, double gain, Wave wave,
                 double attack, double decay) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    double phase = 0, smooth = 0;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Glides by equal ratios, so 200 to 800 Hz passes 400 halfway; f0 must not be zero.
        // Summing the phase keeps the wave unbroken while f changes.
        const double f = f0 * std::pow(f1 / f0, t / length);
        phase += f / kSampleRate;
        // A gentle low-pass takes the edge off square and saw waves.
        smooth += (waveAt(wave, phase) - smooth) * 0.35;
        _samples[first + i] +=
            static_cast<float>(smooth * gain * envelope(t, length, attack, decay));
    }
}

void Synth::noise(double start, double length, double c0, double c1, double gain, double decay,
                  uint32_t seed) {
    Rng rng(seed);
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t count = static_cast<size_t>(length * kSampleRate);
    double low = 0;
    for (size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double cutoff = c0 * std::pow(c1 / c0, t / length);
        // Smoothing factor of a one-pole low-pass: a cut-off of 1000 Hz gives about 0.13.
        const double k = 1 - std::exp(-2 * M_PI * cutoff / kSampleRate);
        low += (rng.range(-1, 1) - low) * k;
        _samples[first + i] += static_cast<float>(low * gain * envelope(t, length, 0.002, decay));
    }
}

void Synth::clang(double start, double length, double base, double gain) {
    const double ratios[5] = {1.0, 2.32, 3.83, 5.41, 6.97};
    // Higher partials are quieter and die sooner: the fifth has gain / 3.4 and decay 17.
    for (int k = 0; k < 5; ++k) {
        tone(start, length, base * ratios[k], base * ratios[k] * 0.995, gain / (1 + k * 0.6),
             Wave::Sine, 0.001, 5.0 + 3.0 * k);
    }
}

void Synth::normalise(double peak) {
    float loudest = 0;
    for (float s : _samples)
        loudest = std::max(loudest, std::fabs(s));
    // Silence stays as it is, which also avoids a division by zero.
    if (loudest <= 0)
        return;
    const float scale = static_cast<float>(peak / loudest);
    for (float& s : _samples)
        s *= scale;
}

}  // namespace gen

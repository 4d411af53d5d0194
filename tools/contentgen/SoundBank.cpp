/*
 * Builds the sound effects and the background music from tones and noise bursts, and stores them
 * as MP3 files. Each builder fills a Synth of fixed length and returns it; write then normalises
 * it and passes its samples to the encoder. kick, snare and hat add one drum hit at a given time
 * to a Synth that the caller owns. The noise seeds are fixed numbers, so each run asks for the
 * same bursts.
 */
#include "SoundBank.h"

#include <cmath>

#include "Mp3Writer.h"
#include "Synth.h"

namespace gen {

namespace {

using Wave = Synth::Wave;

// Frequency of a MIDI note in equal temperament: 69 is 440 Hz, and 12 more doubles it, so 81 is
// 880 Hz.
double note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void kick(Synth& s, double t) {
    s.tone(t, 0.3, 130, 42, 0.9, Wave::Sine, 0.002, 9);
}
void snare(Synth& s, double t, uint32_t seed) {
    s.noise(t, 0.2, 5000, 1800, 0.5, 14, seed);
    s.tone(t, 0.12, 220, 160, 0.25, Wave::Triangle, 0.002, 20);
}
void hat(Synth& s, double t, uint32_t seed) {
    s.noise(t, 0.05, 9000, 7000, 0.12, 60, seed);
}

Synth button() {
    Synth s(0.12);
    s.tone(0, 0.1, 900, 1400, 0.6, Wave::Sine, 0.002, 30);
    s.noise(0, 0.02, 6000, 3000, 0.2, 80, 1);
    return s;
}

Synth moving() {
    // Engine rumble with the clatter of tracks, half a second that repeats cleanly.
    Synth s(0.5);
    // At 52 and 78 Hz, half a second holds 26 and 39 whole cycles, so both waves end where they
    // began. Other pitches or lengths could click at the loop point.
    s.tone(0, 0.5, 52, 52, 0.5, Wave::Saw, 0.01, 0.2);
    s.tone(0, 0.5, 78, 78, 0.25, Wave::Square, 0.01, 0.2);
    // The bursts are a twelfth of a second apart; the last ends at about 0.48, before the loop
    // point.
    for (int i = 0; i < 6; ++i)
        s.noise(i / 12.0, 0.06, 1800, 600, 0.35, 30, 10 + i);
    return s;
}

Synth shoot() {
    Synth s(0.45);
    s.noise(0, 0.4, 7000, 400, 1.0, 9, 2);
    s.tone(0, 0.3, 200, 48, 0.9, Wave::Sine, 0.001, 10);
    return s;
}

Synth hitBrick() {
    Synth s(0.5);
    s.noise(0, 0.35, 2500, 500, 0.9, 10, 3);
    // Five small bursts from 0.04 to 0.32 follow the main one, like pieces falling.
    for (int i = 0; i < 5; ++i)
        s.noise(0.04 + i * 0.05, 0.08, 3000, 1200, 0.4, 35, 20 + i);
    s.tone(0, 0.2, 110, 60, 0.5, Wave::Sine, 0.001, 14);
    return s;
}

Synth hitSteel() {
    Synth s(0.7);
    s.clang(0, 0.65, 520, 0.8);
    s.noise(0, 0.05, 9000, 4000, 0.4, 50, 4);
    return s;
}

Synth hitTank() {
    Synth s(0.5);
    s.tone(0, 0.4, 110, 38, 1.0, Wave::Sine, 0.001, 8);
    s.clang(0, 0.4, 240, 0.4);
    s.noise(0, 0.25, 3000, 300, 0.6, 12, 5);
    return s;
}

Synth upgrade() {
    Synth s(0.9);
    const int notes[5] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        // Later notes start later but are shorter: the first lasts until 0.5, the fifth from 0.32
        // to 0.62.
        s.tone(i * 0.08, 0.5 - i * 0.05, note(notes[i]), note(notes[i]), 0.35, Wave::Square, 0.004,
               6);
    }
    s.tone(0.4, 0.45, note(96), note(100), 0.15, Wave::Sine, 0.01, 6);
    return s;
}

Synth eatPower() {
    Synth s(0.3);
    s.tone(0, 0.12, 660, 990, 0.5, Wave::Triangle, 0.002, 15);
    // Starts at the pitch where the first tone ends, and slightly before it stops, so the two join
    // into one rise.
    s.tone(0.1, 0.18, 990, 1480, 0.5, Wave::Triangle, 0.002, 12);
    return s;
}

Synth gameStart() {
    Synth s(2.6);
    const int rise[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        s.tone(i * 0.16, 0.2, note(rise[i]), note(rise[i]), 0.4, Wave::Saw, 0.01, 3);
        snare(s, i * 0.16, 40 + i);
    }
    for (int chord : {72, 76, 79, 84}) {
        // The four rising notes are 0.16 apart, so 0.64 is the next step in the same rhythm. The
        // chord ends at 2.54, just inside the 2.6 seconds.
        s.tone(0.64, 1.9, note(chord), note(chord), 0.3, Wave::Saw, 0.02, 1.6);
    }
    kick(s, 0.64);
    s.noise(0.64, 1.6, 9000, 3000, 0.35, 2.5, 50);
    return s;
}

Synth theme() {
    // Eight bars at 120 beats a minute in D minor: bass, chord stabs, lead and drums.
    const double beat = 0.5, bar = 4 * beat;
    Synth s(8 * bar);
    // MIDI note numbers, one bass root per bar. In the lead table each number lasts a beat and 0
    // is a rest.
    const int roots[8] = {38, 34, 41, 36, 38, 34, 36, 33};
    const int lead[8][4] = {{74, 0, 77, 81},  {79, 77, 74, 0},  {72, 77, 81, 84}, {82, 81, 79, 0},
                            {74, 77, 81, 86}, {84, 82, 81, 77}, {79, 81, 82, 84}, {81, 76, 73, 69}};
    for (int b = 0; b < 8; ++b) {
        const double t0 = b * bar;
        for (int e = 0; e < 8; ++e) {
            // The fourth and eighth notes of each bar jump up an octave.
            int n = roots[b] + ((e % 4 == 3) ? 12 : 0);
            s.tone(t0 + e * beat / 2, beat / 2, note(n), note(n), 0.45, Wave::Saw, 0.005, 5);
        }
        for (int stab : {1, 3}) {
            for (int offset : {12, 15, 19}) {
                // The offsets form a minor chord an octave above the root. In the last bar the
                // third is raised to C sharp, which makes A major and leads back to D minor when
                // the theme repeats.
                int n = roots[b] + offset + (b == 7 && offset == 15 ? 1 : 0);
                s.tone(t0 + stab * beat, 0.2, note(n), note(n), 0.1, Wave::Square, 0.005, 10);
            }
        }
        for (int q = 0; q < 4; ++q) {
            // Without this test the rest would sound as MIDI note 0, at about 8 Hz.
            if (lead[b][q] == 0)
                continue;
            s.tone(t0 + q * beat, beat * 0.9, note(lead[b][q]), note(lead[b][q]), 0.28,
                   Wave::Square, 0.01, 2.5);
        }
        kick(s, t0);
        kick(s, t0 + 2 * beat);
        snare(s, t0 + beat, 100 + b);
        snare(s, t0 + 3 * beat, 200 + b);
        // The seed differs for all 64 hits, 300 to 363, and stays clear of the snare seeds.
        for (int e = 0; e < 8; ++e)
            hat(s, t0 + e * beat / 2, 300 + b * 8 + e);
    }
    return s;
}

// Takes the Synth by value because normalise changes it. All sounds get the same target of 0.89.
bool write(const std::string& folder, const char* name, Synth sound, int kbps) {
    sound.normalise(0.89);
    return writeMp3(folder + "/" + name, sound.samples(), kbps);
}

}  // namespace

bool writeSounds(const std::string& root) {
    const std::string folder = root + "/sounds";
    // The two musical pieces are stored at 128 kbps and the short effects at 96. Each write stands
    // before "&& ok", so one failure does not keep the other files from being written.
    bool ok = write(folder, "BG.mp3", theme(), 128);
    ok = write(folder, "sa_gamestart.mp3", gameStart(), 128) && ok;
    ok = write(folder, "sa_button.mp3", button(), 96) && ok;
    ok = write(folder, "sa_moving.mp3", moving(), 96) && ok;
    ok = write(folder, "sa_shoot.mp3", shoot(), 96) && ok;
    ok = write(folder, "sa_hit_brick.mp3", hitBrick(), 96) && ok;
    ok = write(folder, "sa_hit_steel.mp3", hitSteel(), 96) && ok;
    ok = write(folder, "sa_hit_tank.mp3", hitTank(), 96) && ok;
    ok = write(folder, "sa_upgrade.mp3", upgrade(), 96) && ok;
    ok = write(folder, "sa_eat_power.mp3", eatPower(), 96) && ok;
    return ok;
}

}  // namespace gen

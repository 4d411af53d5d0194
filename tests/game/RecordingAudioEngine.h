/*
 * Replaces sound output in tests with a log: each command becomes one line of text in `calls`, in
 * order of arrival, and nothing is played. The state queries give fixed answers and leave no line,
 * so a volume that was set or a track that was started does not show up in them. The engine's
 * audio slot owns the installed recorder, while tests keep a raw pointer to read or clear the log.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

// Writes down every call it gets; effects get ids 1, 2, 3, ...
class RecordingAudioEngine : public engine::AudioEngine {
public:
    bool isSilent() const override { return true; }
    void preloadMusic(const std::string& file) override { note("preloadMusic " + file); }
    void playMusic(const std::string& file, bool loop) override {
        note("playMusic " + file + (loop ? " loop" : " once"));
    }
    void stopMusic() override { note("stopMusic"); }
    void pauseMusic() override { note("pauseMusic"); }
    void resumeMusic() override { note("resumeMusic"); }
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float volume) override { note("setMusicVolume " + std::to_string(volume)); }
    float getMusicVolume() const override { return 1.0f; }
    void preloadEffect(const std::string& file) override { note("preloadEffect " + file); }
    void unloadEffect(const std::string& file) override { note("unloadEffect " + file); }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override {
        // The file name comes straight after the command because ArenaFixture::played matches on
        // that prefix. A single play at neutral values reads "playEffect a.mp3 once pitch 1.000000
        // pan 0.000000 gain 1.000000", as to_string prints six decimals.
        note("playEffect " + file + (loop ? " loop" : " once") + " pitch " + std::to_string(pitch) +
             " pan " + std::to_string(pan) + " gain " + std::to_string(gain));
        return nextId++;
    }
    void stopEffect(unsigned id) override { note("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { note("stopAllEffects"); }
    void pauseAllEffects() override { note("pauseAllEffects"); }
    void resumeAllEffects() override { note("resumeAllEffects"); }
    bool isEffectPlaying(unsigned) const override { return false; }
    bool isEffectPaused(unsigned) const override { return false; }
    void setEffectsVolume(float volume) override {
        note("setEffectsVolume " + std::to_string(volume));
    }
    float getEffectsVolume() const override { return 1.0f; }

    std::vector<std::string> calls;
    unsigned nextId = 1;

private:
    void note(const std::string& call) { calls.push_back(call); }
};

// Makes a recording engine the engine's audio; it lives until AudioEngine::end.
inline RecordingAudioEngine* installRecordingAudio() {
    auto made = std::make_unique<RecordingAudioEngine>();
    // Taken before the move, which leaves `made` null.
    RecordingAudioEngine* recorder = made.get();
    engine::AudioEngine::setInstance(std::move(made));
    return recorder;
}

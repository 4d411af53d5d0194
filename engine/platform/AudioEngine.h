#pragma once

#include <memory>
#include <string>

namespace engine {

// One music channel and a pool of effect voices. Files are resource names. A missing or
// undecodable file logs a line and plays nothing (its play id is 0); every other call is valid
// whatever was played before, also on the silent engine used when there is no sound device.
class AudioEngine {
public:
    // The process's engine, made on first use: the platform's own sound (SDL2_mixer on a real
    // audio device, Web Audio in a browser), silent otherwise (no device, or SDL's dummy driver
    // chosen).
    static AudioEngine* getInstance();
    // Closes the device; the next getInstance opens one again.
    static void end();
    // Puts `engine` in place of the process's engine (tests hand in one that records calls).
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    virtual ~AudioEngine() = default;

    virtual bool isSilent() const = 0;

    virtual void preloadMusic(const std::string& file) = 0;
    // Replaces whatever music played.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Playing and not paused.
    virtual bool isMusicPlaying() const = 0;
    // 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // A new play id (never 0) for each effect started. `pan` runs from -1 (left) to 1 (right),
    // `gain` from 0 to 1; SDL2_mixer has no pitch control, so pitch is accepted and ignored.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    // Ids of effects that have ended are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Started, not yet ended or stopped (paused still counts).
    virtual bool isEffectPlaying(unsigned id) const = 0;
    virtual bool isEffectPaused(unsigned id) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

private:
    static std::unique_ptr<AudioEngine>& instance();
};

}  // namespace engine

#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"

namespace engine {

// Sound through SDL2_mixer: the mixer's music stream for music, its channels for effects
// (more are allocated when all are busy). Play ids map to the channel that plays them for as
// long as it does. Whether a channel is paused is kept here: the mixer marks a paused channel
// with the tick count, which reads 0 within the first millisecond of the audio start, and then
// reports it as not paused.
class MixerAudioEngine : public AudioEngine {
public:
    // Null, with a log line, when the device cannot be opened.
    static std::unique_ptr<MixerAudioEngine> open();
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

    bool isSilent() const override { return false; }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return _musicVolume; }

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool isEffectPlaying(unsigned id) const override;
    bool isEffectPaused(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }

private:
    // Music streams from its file's bytes, which must outlive it.
    struct Music {
        std::vector<uint8_t> bytes;
        Mix_Music* music = nullptr;
    };

    MixerAudioEngine() = default;
    Mix_Chunk* effect(const std::string& file);
    Music* music(const std::string& file);
    // What a channel plays: the id handed out for it and whether it is paused.
    struct Voice {
        unsigned id = 0;
        bool paused = false;
    };

    // The channel playing `id`, or -1.
    int channelOf(unsigned id) const;
    void setAllPaused(bool paused);

    std::map<std::string, Mix_Chunk*> _effects;
    std::map<std::string, std::unique_ptr<Music>> _music;
    std::map<int, Voice> _voices;
    unsigned _nextId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

}  // namespace engine

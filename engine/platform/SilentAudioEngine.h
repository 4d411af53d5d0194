#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/platform/AudioEngine.h"

namespace engine {

// Plays nothing but keeps the same books as a real engine: ids, looping effects until they
// stop, paused state, volumes. One-shot effects end at once, as nothing is heard.
class SilentAudioEngine : public AudioEngine {
public:
    bool isSilent() const override { return true; }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override { _musicPaused = true; }
    void resumeMusic() override { _musicPaused = false; }
    bool isMusicPlaying() const override { return _musicPlaying && !_musicPaused; }
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return _musicVolume; }

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override { _looping.erase(id); }
    void stopAllEffects() override { _looping.clear(); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool isEffectPlaying(unsigned id) const override { return _looping.count(id) != 0; }
    bool isEffectPaused(unsigned id) const override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }

private:
    // Logs and returns false when the file is not there. A file found once is taken to stay,
    // as a real engine keeps what it loaded: a sound played again looks nothing up.
    bool exists(const std::string& file);

    bool _musicPlaying = false;
    bool _musicPaused = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _nextId = 1;
    std::map<unsigned, bool> _looping;  // id -> paused
    std::set<std::string> _found;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/AudioEngine.h"

namespace engine {

// Sound through the browser's Web Audio (WebAudio.js): each file is decoded once by the
// browser, music and effects each play through a gain of their own. Play ids and paused state
// are kept here; whether a one-shot has played to its end the browser says. The browser holds
// sound back until the player's first gesture on the page, and a hidden page is silent.
class WebAudioEngine : public AudioEngine {
public:
    // Null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioEngine> open();

    bool isSilent() const override { return false; }

    void preloadMusic(const std::string& file) override { decode(file); }
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return _musicVolume; }

    void preloadEffect(const std::string& file) override { decode(file); }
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
    WebAudioEngine() = default;
    // Hands the file's bytes to the browser to decode, once; false, with a log line, when
    // there is no such file.
    bool decode(const std::string& file);
    // The id of a new voice, or 0 when the file is missing.
    unsigned start(const std::string& file, bool loop, float pan, float gain, bool music);
    void setPaused(unsigned id, bool paused);
    // Effects that have ended leave the books.
    void forgetEnded();

    std::set<std::string> _decoded;
    // Effects started and not known to have ended: id -> paused.
    std::map<unsigned, bool> _effects;
    unsigned _music = 0;
    bool _musicPaused = false;
    unsigned _nextId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

}  // namespace engine

/*
 * Maps each sound type to its file and plays it through the engine, as music or as an effect. A
 * shared sound switch gates playback: effects are refused while it is off, whereas music is
 * started and held paused. The last play id of each effect is remembered so that a repeat can stop
 * the one before it.
 */
#include "app/SimpleAudio.h"

#include <array>
#include <string>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/ResettableInstance.h"

namespace {

// Quieter than this an effect is not worth playing.
constexpr float kHearingThreshold = 0.1f;

// Indexed by the sound type's value, so the order must follow the enum.
const char* const kFiles[kAudioTypeCount] = {
    "sounds/BG.mp3",           "sounds/sa_gamestart.mp3", "sounds/sa_button.mp3",
    "sounds/sa_moving.mp3",    "sounds/sa_shoot.mp3",     "sounds/sa_hit_brick.mp3",
    "sounds/sa_hit_steel.mp3", "sounds/sa_hit_tank.mp3",  "sounds/sa_upgrade.mp3",
    "sounds/sa_eat_power.mp3",
};

// The names as the engine takes them, made once: most are too long to be built for each
// sound without an allocation.
const std::string& fileOf(int type) {
    // Built on the first call and kept for the whole run, so the returned references stay valid.
    static const std::array<std::string, kAudioTypeCount> names = [] {
        std::array<std::string, kAudioTypeCount> made;
        for (int i = 0; i < kAudioTypeCount; ++i) {
            made[static_cast<size_t>(i)] = kFiles[i];
        }
        return made;
    }();
    return names[static_cast<size_t>(type)];
}

engine::AudioEngine* audio() {
    return engine::AudioEngine::getInstance();
}

}  // namespace

SimpleAudio* SimpleAudio::getInstance() {
    static engine::ResettableInstance<SimpleAudio> instance([] { return new SimpleAudio(); });
    return instance.get();
}

const char* SimpleAudio::getFileName(E_AUDIO_EFFECT_TYPE type) {
    return kFiles[type];
}

SimpleAudio::SimpleAudio() {
    for (int& id : _playIds) {
        // -1 marks a sound with no earlier instance to stop, since ids from 0 up are treated as
        // real.
        id = -1;
    }
}

bool SimpleAudio::loadSounds() {
    audio()->preloadMusic(fileOf(AUDIO_BG));
    audio()->preloadMusic(fileOf(AUDIO_GAME_START));
    // Starts at 2, after the two tracks already preloaded as music; a further music type would
    // have to stay below AUDIO_BUTTON.
    for (int type = AUDIO_BUTTON; type < kAudioTypeCount; ++type) {
        audio()->preloadEffect(fileOf(type));
    }
    if (_soundOn) {
        resumeAllMusic();
    } else {
        pauseAllMusic();
    }
    return true;
}

void SimpleAudio::playAudioBackgroundByType(E_AUDIO_EFFECT_TYPE type, float /*volume*/, bool loop) {
    audio()->playMusic(fileOf(type), loop);
    // With the sound off the music waits, paused, for the switch to come on.
    if (!_soundOn) {
        // Pausing comes after starting, since the new track has to exist before it can be held.
        audio()->pauseMusic();
    }
}

void SimpleAudio::stopAudioBackground() {
    audio()->stopMusic();
}

int SimpleAudio::playAudioEffectByType(E_AUDIO_EFFECT_TYPE type, float volume, bool /*unused*/) {
    // A refused effect returns before the stop below, so it does not cut off an instance still
    // sounding.
    if (volume < kHearingThreshold || !_soundOn) {
        return 0;
    }
    int& last = _playIds[type];
    if (last >= 0) {
        audio()->stopEffect(static_cast<unsigned>(last));
        last = -1;
    }
    last = static_cast<int>(audio()->playEffect(fileOf(type), false, 1.0f, 0.0f, 1.0f));
    return last;
}

void SimpleAudio::pauseAllMusic() {
    audio()->pauseMusic();
    audio()->pauseAllEffects();
}

void SimpleAudio::resumeAllMusic() {
    // Whoever turns the sound on must set the switch before calling this, or nothing resumes.
    if (!_soundOn) {
        return;
    }
    audio()->resumeMusic();
    audio()->resumeAllEffects();
}

void SimpleAudio::setBackgroundMusicVolume(float volume) {
    // A volume given while the sound is off is dropped, not kept for later.
    if (_soundOn) {
        audio()->setMusicVolume(volume);
    }
}

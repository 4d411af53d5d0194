#include "app/SimpleAudio.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/ResettableInstance.h"

namespace {

// Quieter than this an effect is not worth playing.
constexpr float kHearingThreshold = 0.1f;

const char* const kFiles[kAudioTypeCount] = {
    "sounds/BG.mp3",           "sounds/sa_gamestart.mp3", "sounds/sa_button.mp3",
    "sounds/sa_moving.mp3",    "sounds/sa_shoot.mp3",     "sounds/sa_hit_brick.mp3",
    "sounds/sa_hit_steel.mp3", "sounds/sa_hit_tank.mp3",  "sounds/sa_upgrade.mp3",
    "sounds/sa_eat_power.mp3",
};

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
        id = -1;
    }
}

bool SimpleAudio::loadSounds() {
    audio()->preloadMusic(kFiles[AUDIO_BG]);
    audio()->preloadMusic(kFiles[AUDIO_GAME_START]);
    for (int type = AUDIO_BUTTON; type < kAudioTypeCount; ++type) {
        audio()->preloadEffect(kFiles[type]);
    }
    if (_soundOn) {
        resumeAllMusic();
    } else {
        pauseAllMusic();
    }
    return true;
}

void SimpleAudio::playAudioBackgroundByType(E_AUDIO_EFFECT_TYPE type, float /*volume*/, bool loop) {
    audio()->playMusic(kFiles[type], loop);
    // With the sound off the music waits, paused, for the switch to come on.
    if (!_soundOn) {
        audio()->pauseMusic();
    }
}

void SimpleAudio::stopAudioBackground() {
    audio()->stopMusic();
}

int SimpleAudio::playAudioEffectByType(E_AUDIO_EFFECT_TYPE type, float volume, bool /*unused*/) {
    if (volume < kHearingThreshold || !_soundOn) {
        return 0;
    }
    int& last = _playIds[type];
    if (last >= 0) {
        audio()->stopEffect(static_cast<unsigned>(last));
        last = -1;
    }
    last = static_cast<int>(audio()->playEffect(kFiles[type], false, 1.0f, 0.0f, 1.0f));
    return last;
}

void SimpleAudio::pauseAllMusic() {
    audio()->pauseMusic();
    audio()->pauseAllEffects();
}

void SimpleAudio::resumeAllMusic() {
    if (!_soundOn) {
        return;
    }
    audio()->resumeMusic();
    audio()->resumeAllEffects();
}

void SimpleAudio::setBackgroundMusicVolume(float volume) {
    if (_soundOn) {
        audio()->setMusicVolume(volume);
    }
}

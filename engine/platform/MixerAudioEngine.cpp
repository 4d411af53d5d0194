/*
 * Plays music and effects through SDL_mixer, loading each file on first use and caching it by
 * name. Effects are decoded whole into chunks, while music keeps its file bytes beside the stream
 * that reads them. Playing an effect picks a channel and records a new id for it; later calls turn
 * the id back into a channel, which works only while that channel still plays. The device must be
 * open before anything loads, which the private constructor ensures by leaving `open` as the way
 * in.
 */
#include "engine/platform/MixerAudioEngine.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;

// SDL's sound subsystem starts once and stays up while the process lives: quitting it waits
// for the ALSA device watcher to wake, about a tenth of a second that every start without a
// sound device would spend.
bool soundSubsystemStarted() {
    // The static runs the start once and remembers its result, so after a failure later calls
    // return false without trying again.
    static const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return started;
}

int mixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, volume 0.7 gives 89.6 and then
    // 90, where plain truncation would give 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::open() {
    if (!soundSubsystemStarted()) {
        logError("Audio: no audio: %s", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("Audio: cannot open the device: %s", Mix_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kInitialChannels);
    return std::unique_ptr<MixerAudioEngine>(new MixerAudioEngine());
}

MixerAudioEngine::~MixerAudioEngine() {
    // Playback stops before anything is freed, and the device closes last. The music bytes go only
    // when the members are destroyed after this body, once their streams are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : _effects) {
        Mix_FreeChunk(entry.second);
    }
    for (auto& entry : _music) {
        Mix_FreeMusic(entry.second->music);
    }
    Mix_CloseAudio();
}

MixerAudioEngine::Music* MixerAudioEngine::music(const std::string& file) {
    auto found = _music.find(file);
    if (found != _music.end()) {
        return found->second.get();
    }
    auto loaded = std::make_unique<Music>();
    loaded->bytes = FileUtils::getInstance()->getDataFromFile(file);
    if (loaded->bytes.empty()) {
        logError("Audio: no music file %s", file.c_str());
        return nullptr;
    }
    // The stream reads `bytes` in place, so the vector must not change while the music exists.
    // Moving the unique_ptr into the map leaves the Music object, and so the bytes, where they
    // are.
    SDL_RWops* stream =
        SDL_RWFromConstMem(loaded->bytes.data(), static_cast<int>(loaded->bytes.size()));
    loaded->music = Mix_LoadMUS_RW(stream, 1);
    if (loaded->music == nullptr) {
        logError("Audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    return _music.emplace(file, std::move(loaded)).first->second.get();
}

Mix_Chunk* MixerAudioEngine::effect(const std::string& file) {
    auto found = _effects.find(file);
    if (found != _effects.end()) {
        return found->second;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(file);
    if (bytes.empty()) {
        logError("Audio: no sound file %s", file.c_str());
        return nullptr;
    }
    // Unlike music, the chunk holds its own decoded samples, so `bytes` may go when this returns.
    // The final 1 makes the mixer close the stream, on failure too.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
        logError("Audio: cannot decode %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    _effects.emplace(file, chunk);
    return chunk;
}

void MixerAudioEngine::preloadMusic(const std::string& file) {
    music(file);
}

void MixerAudioEngine::playMusic(const std::string& file, bool loop) {
    Music* loaded = music(file);
    if (loaded == nullptr) {
        return;
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    if (Mix_PlayMusic(loaded->music, loop ? -1 : 0) != 0) {
        logError("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
    }
}

void MixerAudioEngine::stopMusic() {
    Mix_HaltMusic();
}

void MixerAudioEngine::pauseMusic() {
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeMusic() {
    Mix_ResumeMusic();
}

bool MixerAudioEngine::isMusicPlaying() const {
    // The mixer still counts paused music as playing, so the pause is checked separately.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudioEngine::setMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(mixerVolume(_musicVolume));
}

void MixerAudioEngine::preloadEffect(const std::string& file) {
    effect(file);
}

void MixerAudioEngine::unloadEffect(const std::string& file) {
    auto found = _effects.find(file);
    if (found == _effects.end()) {
        return;
    }
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_GetChunk(channel) == found->second) {
            Mix_HaltChannel(channel);
        }
    }
    Mix_FreeChunk(found->second);
    _effects.erase(found);
}

unsigned MixerAudioEngine::playEffect(const std::string& file, bool loop, float, float pan,
                                      float gain) {
    Mix_Chunk* chunk = effect(file);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for the first free one. If there is none, the count doubles, 16 to 32 at
    // first, and the play is tried once more.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        logError("Audio: cannot play %s: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, mixerVolume(gain * _effectsVolume));
    // The side panned away from fades while the other stays full: pan 0.5 gives left 127 and right
    // 255, and pan 0 gives 255 on both.
    float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    auto left = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f - clampedPan));
    auto right = static_cast<Uint8>(255.0f * std::min(1.0f, 1.0f + clampedPan));
    Mix_SetPanning(channel, left, right);
    unsigned id = _nextId++;
    // Replaces the record of whatever the channel played before, so that older id no longer finds
    // a channel.
    _voices[channel] = Voice{id, false};
    return id;
}

int MixerAudioEngine::channelOf(unsigned id) const {
    for (const auto& entry : _voices) {
        // Records outlive their sounds, so a matching id counts only while the channel is active.
        // A paused channel still is, which lets isEffectPaused find it.
        if (entry.second.id == id && Mix_Playing(entry.first) != 0) {
            return entry.first;
        }
    }
    return -1;
}

void MixerAudioEngine::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void MixerAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
    setAllPaused(true);
}

void MixerAudioEngine::resumeAllEffects() {
    Mix_Resume(-1);
    setAllPaused(false);
}

void MixerAudioEngine::setAllPaused(bool paused) {
    for (auto& entry : _voices) {
        entry.second.paused = paused;
    }
}

bool MixerAudioEngine::isEffectPlaying(unsigned id) const {
    return channelOf(id) >= 0;
}

bool MixerAudioEngine::isEffectPaused(unsigned id) const {
    int channel = channelOf(id);
    return channel >= 0 && _voices.at(channel).paused;
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    // Used when an effect starts, so effects already playing keep the volume they began with.
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine

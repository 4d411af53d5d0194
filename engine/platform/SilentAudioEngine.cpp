/*
 * Music and effects share one file check, whose hits are cached, so a preload spares the later
 * play its lookup. Music is tracked by two flags, looping effects by a map entry per id.
 */
#include "engine/platform/SilentAudioEngine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

bool SilentAudioEngine::exists(const std::string& file) {
    if (_found.count(file) != 0) {
        return true;
    }
    // Misses are not cached, so a file that appears later is found, and each failed try logs
    // again.
    if (FileUtils::getInstance()->isFileExist(file)) {
        _found.insert(file);
        return true;
    }
    logError("Audio: no sound file %s", file.c_str());
    return false;
}

void SilentAudioEngine::preloadMusic(const std::string& file) {
    exists(file);
}

void SilentAudioEngine::playMusic(const std::string& file, bool) {
    // A missing file also ends the state of the music that played before.
    _musicPlaying = exists(file);
    _musicPaused = false;
}

void SilentAudioEngine::stopMusic() {
    _musicPlaying = false;
    _musicPaused = false;
}

void SilentAudioEngine::setMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioEngine::preloadEffect(const std::string& file) {
    exists(file);
}

unsigned SilentAudioEngine::playEffect(const std::string& file, bool loop, float, float, float) {
    if (!exists(file)) {
        // Ids count up from 1, so 0 means nothing started.
        return 0;
    }
    unsigned id = _nextId++;
    // A one-shot gets an id but no entry, so isEffectPlaying is false for it at once.
    if (loop) {
        _looping[id] = false;
    }
    return id;
}

void SilentAudioEngine::pauseAllEffects() {
    // A loop started after this call begins unpaused.
    for (auto& entry : _looping) {
        entry.second = true;
    }
}

void SilentAudioEngine::resumeAllEffects() {
    for (auto& entry : _looping) {
        entry.second = false;
    }
}

bool SilentAudioEngine::isEffectPaused(unsigned id) const {
    auto found = _looping.find(id);
    return found != _looping.end() && found->second;
}

void SilentAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace engine

/*
 * Plays music and effects by handing numbered voices to the browser's side. Every play goes
 * through start(), which has the file decoded if it is not yet, takes a fresh id and passes it on;
 * later calls name the voice by that id. One music voice is kept in _music, where 0 means none,
 * while effects live in a map from id to paused state. Ended effects are not reported here: the
 * code asks for them, and clears them out before a new play or a pause of all.
 */
#include "engine/platform/web/WebAudioEngine.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

// WebAudio.js.
extern "C" {
int korvane_audio_start();
void korvane_audio_decode(const char* name, const uint8_t* bytes, size_t size);
void korvane_audio_forget(const char* name);
void korvane_audio_play(unsigned id, const char* name, int loop, float pan, float gain, int music);
void korvane_audio_stop(unsigned id);
void korvane_audio_pause(unsigned id, int paused);
int korvane_audio_ended(unsigned id);
void korvane_audio_volume(int music, float volume);
}

namespace engine {

std::unique_ptr<WebAudioEngine> WebAudioEngine::open() {
    if (korvane_audio_start() == 0) {
        log("Audio: the browser has no Web Audio");
        return nullptr;
    }
    // The constructor is private, out of make_unique's reach, hence the plain new.
    return std::unique_ptr<WebAudioEngine>(new WebAudioEngine());
}

bool WebAudioEngine::decode(const std::string& file) {
    if (_decoded.count(file) > 0) {
        return true;
    }
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(file);
    // An empty file counts as missing. It is not put into _decoded, so the next call tries it
    // again.
    if (bytes.empty()) {
        logError("Audio: no sound file %s", file.c_str());
        return false;
    }
    // The bytes live only until this method returns.
    korvane_audio_decode(file.c_str(), bytes.data(), bytes.size());
    _decoded.insert(file);
    return true;
}

unsigned WebAudioEngine::start(const std::string& file, bool loop, float pan, float gain,
                               bool music) {
    if (!decode(file)) {
        return 0;
    }
    // Ids start at 1, which leaves 0 free to mean that nothing was started. Music and effects draw
    // from the same counter.
    unsigned id = _nextId++;
    korvane_audio_play(id, file.c_str(), loop ? 1 : 0, std::clamp(pan, -1.0f, 1.0f),
                       std::clamp(gain, 0.0f, 1.0f), music ? 1 : 0);
    return id;
}

// The old music stops even when the new file turns out to be missing; _music is then 0. The
// voice's own gain stays at 1, since the music volume is set apart, for all music.
void WebAudioEngine::playMusic(const std::string& file, bool loop) {
    stopMusic();
    _music = start(file, loop, 0.0f, 1.0f, true);
}

void WebAudioEngine::stopMusic() {
    if (_music != 0) {
        korvane_audio_stop(_music);
    }
    _music = 0;
    _musicPaused = false;
}

void WebAudioEngine::pauseMusic() {
    if (_music != 0) {
        korvane_audio_pause(_music, 1);
        _musicPaused = true;
    }
}

void WebAudioEngine::resumeMusic() {
    if (_music != 0) {
        korvane_audio_pause(_music, 0);
        _musicPaused = false;
    }
}

// Paused music counts as not playing, and so does a piece that has run to its end, although _music
// still holds its id.
bool WebAudioEngine::isMusicPlaying() const {
    return _music != 0 && !_musicPaused && korvane_audio_ended(_music) == 0;
}

void WebAudioEngine::setMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    korvane_audio_volume(1, _musicVolume);
}

// Out of _decoded, the file is read and decoded again at its next play.
void WebAudioEngine::unloadEffect(const std::string& file) {
    if (_decoded.erase(file) > 0) {
        korvane_audio_forget(file.c_str());
    }
}

// The pitch is ignored. Ended effects are dropped first, so that one-shots do not pile up in the
// map over a long game.
unsigned WebAudioEngine::playEffect(const std::string& file, bool loop, float, float pan,
                                    float gain) {
    forgetEnded();
    unsigned id = start(file, loop, pan, gain, false);
    if (id != 0) {
        _effects[id] = false;
    }
    return id;
}

void WebAudioEngine::stopEffect(unsigned id) {
    // Only ids in the map reach the browser: an unknown id, 0 or the music's id does nothing.
    if (_effects.erase(id) > 0) {
        korvane_audio_stop(id);
    }
}

void WebAudioEngine::stopAllEffects() {
    for (const auto& entry : _effects) {
        korvane_audio_stop(entry.first);
    }
    _effects.clear();
}

void WebAudioEngine::setPaused(unsigned id, bool paused) {
    korvane_audio_pause(id, paused ? 1 : 0);
    // The callers loop over _effects while this writes to it. That holds only because the id is
    // already there: the write changes a value and adds no entry.
    _effects[id] = paused;
}

void WebAudioEngine::pauseAllEffects() {
    forgetEnded();
    for (const auto& entry : _effects) {
        setPaused(entry.first, true);
    }
}

void WebAudioEngine::resumeAllEffects() {
    for (const auto& entry : _effects) {
        setPaused(entry.first, false);
    }
}

bool WebAudioEngine::isEffectPlaying(unsigned id) const {
    return _effects.count(id) > 0 && korvane_audio_ended(id) == 0;
}

// The browser is asked too, since the map may still hold an effect that has ended.
bool WebAudioEngine::isEffectPaused(unsigned id) const {
    auto found = _effects.find(id);
    return found != _effects.end() && found->second && korvane_audio_ended(id) == 0;
}

void WebAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    korvane_audio_volume(0, _effectsVolume);
}

void WebAudioEngine::forgetEnded() {
    for (auto it = _effects.begin(); it != _effects.end();) {
        // erase() returns the entry after the removed one, so the loop goes on without touching a
        // dead iterator.
        it = korvane_audio_ended(it->first) != 0 ? _effects.erase(it) : std::next(it);
    }
}

}  // namespace engine

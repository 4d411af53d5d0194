/*
 * Holds the process's engine in one owning static slot, filled on the first request and emptied by
 * `end`. Pointers from `getInstance` are borrowed and die when the slot is reset or replaced.
 */
#include "engine/platform/AudioEngine.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/DeviceAudio.h"
#include "engine/platform/SilentAudioEngine.h"

namespace engine {

std::unique_ptr<AudioEngine>& AudioEngine::instance() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& engine = instance();
    if (engine != nullptr) {
        return engine.get();
    }
    engine = openDeviceAudio();
    if (engine == nullptr) {
        log("Audio: no sound device; sounds are silent");
        engine = std::make_unique<SilentAudioEngine>();
    }
    return engine.get();
}

void AudioEngine::end() {
    instance().reset();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // The engine held before is destroyed here; passing null makes the next `getInstance` open a
    // device again.
    instance() = std::move(engine);
}

}  // namespace engine

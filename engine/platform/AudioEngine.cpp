#include "engine/platform/AudioEngine.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/MixerAudioEngine.h"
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
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    bool dummy = driver != nullptr && std::strcmp(driver, "dummy") == 0;
    if (!dummy) {
        engine = MixerAudioEngine::open();
    }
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
    instance() = std::move(engine);
}

}  // namespace engine
